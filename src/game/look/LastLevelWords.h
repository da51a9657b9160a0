#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// The won panel after the last level: no next level is open, so it shows `last` (the
// campaign is complete, a trophy, a button that plays the level again) instead of `usual`.
class LastLevelWords : public Component {
 public:
  static constexpr std::string_view kTypeName = "LastLevelWords";
  static void Describe(TypeBuilder<LastLevelWords>& t) {
    t.field("usual", &LastLevelWords::usual).field("last", &LastLevelWords::last);
  }

  std::vector<GameObject*> usual;
  std::vector<GameObject*> last;

  void OnEnable() override;
};

}  // namespace gm
