#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/button.h"

namespace gm {

// The level map: one button per level (element 0 is level 1). Levels up to the highest
// reached one start play there; later ones are locked, tinted blue and marked.
class CMenuMapLevel : public Component {
 public:
  static constexpr std::string_view kTypeName = "CMenuMapLevel";
  static void Describe(TypeBuilder<CMenuMapLevel>& t) {
    t.field("buttons", &CMenuMapLevel::buttons)
        .field("locks", &CMenuMapLevel::locks)
        .method("showLevel", &CMenuMapLevel::showLevel)
        .method("clickButtonLevel", &CMenuMapLevel::clickButtonLevel)
        .method("clickBack", &CMenuMapLevel::clickBack);
  }

  std::vector<Button*> buttons;
  // A lock mark per level, in the same order, shown on the locked ones.
  std::vector<GameObject*> locks;

  void Start() override { showLevel(); }
  void showLevel();
  void clickButtonLevel(int level);
  void clickBack();
};

}  // namespace gm
