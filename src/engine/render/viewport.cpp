#include "engine/render/viewport.h"

#include <algorithm>
#include <cmath>

namespace gm {

Viewport Viewport::Fit(Vec2 output, Vec2 screen) {
  Viewport v;
  v.screen = screen;
  if (!(screen.x > 0) || !(screen.y > 0) || !(output.x > 0) || !(output.y > 0)) return v;
  v.scale = std::min(output.x / screen.x, output.y / screen.y);
  // Whole pixels, so that the bars and the picture meet on a pixel edge.
  v.size = {std::round(screen.x * v.scale), std::round(screen.y * v.scale)};
  v.origin = {std::floor((output.x - v.size.x) / 2), std::floor((output.y - v.size.y) / 2)};
  return v;
}

}  // namespace gm
