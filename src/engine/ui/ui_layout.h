#pragma once

#include "engine/base/math.h"

namespace gm {

class Canvas;
class RectTransform;

// A UI element's rectangle in screen pixels (origin bottom left) as drawn: local scales and
// pressed looks applied.
struct UiRect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  float unit = 1;    // screen pixels per canvas unit, before local scales
  Vec2 scale{1, 1};  // local scales multiplied down to this element

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

// The whole screen, in the canvas's units.
UiRect CanvasRect(const Canvas& canvas, Vec2 screen);
// An element inside its parent's rectangle, scaled by `scale` about its pivot. Without a
// RectTransform the element fills the parent.
UiRect LayoutChild(const UiRect& parent, const RectTransform* rect, Vec2 scale);

}  // namespace gm
