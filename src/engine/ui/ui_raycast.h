#pragma once

#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/ui/ui_walk.h"

namespace gm {

class Engine;

// Which UI element a tap meets. Taps are stopped by buttons (their rectangle) and by Images
// and Texts marked raycastTarget; what is drawn last is met first.
class UiRaycaster {
 public:
  explicit UiRaycaster(Engine& engine);

  // The topmost element under `point` (screen pixels) that stops taps; nullptr when the tap
  // reaches the game.
  GameObject* TopmostAt(Vec2 point);
  // The button a tap at `point` clicks: the nearest Button on or above the topmost element,
  // when it can take a click.
  Button* ButtonAt(Vec2 point);
  // The element's rectangle as drawn; nothing when it is not an active part of a canvas.
  std::optional<UiRect> RectOf(const GameObject& object);
  // Whether a tap at the middle of `button` clicks it: it takes clicks and nothing covers it.
  bool Reaches(const Button& button);

 private:
  Engine& engine_;
  UiTypes types_;
  std::vector<Canvas*> canvases_;
};

}  // namespace gm
