/*
 * Picks, among the BackButtons the world returns, the one whose object has the highest order and
 * runs its bindings; a tie keeps the first found.
 */
#include "engine/ui/back_button.h"

#include "engine/engine.h"

namespace gm {

bool BackButton::Press(World& world) {
  BackButton* latest = nullptr;
  for (Component* c : world.FindComponentsOfType(world.types().Of<BackButton>())) {
    if (!latest || c->gameObject().order() > latest->gameObject().order()) {
      latest = static_cast<BackButton*>(c);
    }
  }
  if (!latest) return false;
  RunBindings(latest->onBack, world.engine());
  return true;
}

}  // namespace gm
