#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/button.h"

namespace gm {

class World;

// What the device's back button (Escape on a desktop) does while this object is active: its
// onBack bindings run. With several active, only the latest in scene order takes it (a popup
// over the screen that opened it).
class BackButton : public Component {
 public:
  static constexpr std::string_view kTypeName = "BackButton";
  static void Describe(TypeBuilder<BackButton>& t) { t.field("onBack", &BackButton::onBack); }

  std::vector<ButtonBinding> onBack;

  // Hands a back press to the active BackButton latest in scene order; false when none.
  static bool Press(World& world);
};

}  // namespace gm
