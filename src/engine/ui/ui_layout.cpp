/*
 * Computes rectangles in screen pixels from the top down: CanvasRect gives the root, and
 * LayoutChild places a child from its parent's result.
 */
#include "engine/ui/ui_layout.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace gm {

UiRect CanvasRect(const Canvas& canvas, Vec2 screen) {
  UiRect r;
  r.max = screen;
  r.unit = canvas.ScaleFactor(screen);
  return r;
}

UiRect LayoutChild(const UiRect& parent, const RectTransform* rect, Vec2 scale) {
  const Vec2 anchorMin = rect ? rect->anchorMin : Vec2(0, 0);
  const Vec2 anchorMax = rect ? rect->anchorMax : Vec2(1, 1);
  const Vec2 pivot = rect ? rect->pivot : Vec2(0.5f, 0.5f);
  const Vec2 k = parent.unit * parent.scale;  // pixels per unit at this depth
  const Vec2 a = parent.min + anchorMin * parent.size();
  const Vec2 b = parent.min + anchorMax * parent.size();
  Vec2 size = b - a;
  Vec2 pivotPoint = a + size * pivot;
  if (rect) {
    size += rect->sizeDelta * k;
    pivotPoint += rect->anchoredPosition * k;
  }
  // Scales about the pivot, which stays in place: 200 pixels wide, pivot 0.5 at x 300 and scale
  // 0.5 gives 250 to 350.
  const Vec2 drawn = size * scale;
  UiRect r;
  r.min = pivotPoint - drawn * pivot;
  r.max = r.min + drawn;
  r.unit = parent.unit;
  r.scale = parent.scale * scale;
  return r;
}

}  // namespace gm
