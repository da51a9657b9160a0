/*
 * Searches linearly for the Button with the highest scene order among the marked objects whose
 * button passes the raycast test.
 */
#include "engine/ui/default_button.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_input_router.h"

namespace gm {

Button* DefaultButton::Find(World& world) {
  Button* latest = nullptr;
  std::uint64_t latestOrder = 0;
  for (Component* c : world.FindComponentsOfType(world.types().Of<DefaultButton>())) {
    Button* button = c->gameObject().GetComponent<Button>();
    if (!button || !UiInputRouter::IsTopmostAt(*button)) continue;
    // Testing latest first lets an object of order 0 win.
    if (!latest || c->gameObject().order() > latestOrder) {
      latest = button;
      latestOrder = c->gameObject().order();
    }
  }
  return latest;
}

}  // namespace gm
