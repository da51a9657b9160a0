#pragma once

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class Button;
class World;

// Marks the button that a confirm (Space, Enter, a controller's A) presses while no button
// holds the focus: the screen's main move, such as casting or collecting. With several
// shown, the latest in scene order that a tap could reach takes it (a popup's over its
// screen's).
class DefaultButton : public Component {
 public:
  static constexpr std::string_view kTypeName = "DefaultButton";
  static void Describe(TypeBuilder<DefaultButton>&) {}

  // The Button on the active default latest in scene order that can take a click where it
  // stands; nullptr when none.
  static Button* Find(World& world);
};

}  // namespace gm
