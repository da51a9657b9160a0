#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// A note that stands in for a list while the list shows nothing ("No fish to unlock here"),
// hidden as soon as any of the items shows, so that the two never lie on each other; and a
// hint about the items ("Tap a locked fish"), shown only while some show. Both are right from
// the moment the list is shown.
class EmptyNote : public Component {
 public:
  static constexpr std::string_view kTypeName = "EmptyNote";
  static void Describe(TypeBuilder<EmptyNote>& t);

  GameObject* note = nullptr;
  GameObject* hint = nullptr;
  std::vector<GameObject*> items;

  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }

 private:
  void Refresh();
};

}  // namespace gm
