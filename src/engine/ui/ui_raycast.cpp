/*
 * Answers hit questions by walking the active canvases anew for each one, so no layout is kept
 * between calls. TopmostAt finds the element, ButtonAt climbs from it to a button, and Reaches
 * feeds a button's own centre back through both. canvases_ is scratch space that each walk
 * refills.
 */
#include "engine/ui/ui_raycast.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace gm {

UiRaycaster::UiRaycaster(Engine& engine) : engine_(engine), types_(engine.types()) {}

GameObject* UiRaycaster::TopmostAt(Vec2 point) {
  GameObject* hit = nullptr;
  CollectCanvases(engine_.world(), types_, canvases_);
  const Vec2 screen = engine_.platform().screenSize;
  for (Canvas* canvas : canvases_) {
    WalkCanvas(*canvas, canvas->gameObject(), screen, types_,
               [&](GameObject& o, const UiParts& parts, const UiRect& rect) {
                 const bool stops = parts.button || (parts.image && parts.image->raycastTarget) ||
                                    (parts.text && parts.text->raycastTarget);
                 // There is no early exit: later visits lie over earlier ones, so the last match
                 // overwrites the rest.
                 if (stops && rect.Contains(point)) hit = &o;
               });
  }
  return hit;
}

Button* UiRaycaster::ButtonAt(Vec2 point) {
  for (GameObject* o = TopmostAt(point); o; o = o->parent()) {
    // The first Button up the chain decides: one that cannot be clicked swallows the tap instead
    // of passing it to a button further up.
    if (auto* button = o->GetComponent<Button>()) return button->CanClick() ? button : nullptr;
  }
  return nullptr;
}

std::optional<UiRect> UiRaycaster::RectOf(const GameObject& object) {
  std::optional<UiRect> found;
  CollectCanvases(engine_.world(), types_, canvases_);
  const Vec2 screen = engine_.platform().screenSize;
  for (Canvas* canvas : canvases_) {
    WalkCanvas(*canvas, canvas->gameObject(), screen, types_,
               [&](GameObject& o, const UiParts&, const UiRect& rect) {
                 if (&o == &object) found = rect;
               });
  }
  return found;
}

bool UiRaycaster::Reaches(const Button& button) {
  if (!button.CanClick()) return false;
  const auto rect = RectOf(button.gameObject());
  return rect && ButtonAt(rect->center()) == &button;
}

}  // namespace gm
