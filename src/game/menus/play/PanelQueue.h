#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// The panels that ask the player something come up one at a time. While one is open, another
// that opens waits out of sight and comes up when the first has closed; of several waiting,
// the one earlier in `panels` comes first. Panels are opened and closed by whoever owns them,
// as always; the queue only keeps them from stacking.
class PanelQueue : public Component {
 public:
  static constexpr std::string_view kTypeName = "PanelQueue";
  static void Describe(TypeBuilder<PanelQueue>& t);

  std::vector<GameObject*> panels;

  void LateUpdate() override;
  // The panel up now, if any.
  GameObject* shown() const { return shown_; }
  bool waiting(const GameObject* panel) const;

 private:
  GameObject* shown_ = nullptr;
  std::vector<GameObject*> waiting_;
};

}  // namespace gm
