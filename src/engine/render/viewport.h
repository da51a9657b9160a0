#pragma once

#include "engine/base/math.h"

namespace gm {

// Where the logical screen sits in the output: the largest rectangle of the screen's shape,
// centred, in output pixels (origin top left), with bars around it.
struct Viewport {
  Vec2 origin{0, 0};
  Vec2 size{0, 0};
  float scale = 1;        // output pixels per screen pixel
  Vec2 screen{540, 960};  // the logical screen

  static Viewport Fit(Vec2 output, Vec2 screen);

  // A logical screen point (origin bottom left) in output pixels.
  Vec2 ToOutput(Vec2 screenPoint) const {
    return {origin.x + screenPoint.x * scale, origin.y + (screen.y - screenPoint.y) * scale};
  }
  // An output pixel as a logical screen point.
  Vec2 ToScreen(Vec2 outputPoint) const {
    return {(outputPoint.x - origin.x) / scale, screen.y - (outputPoint.y - origin.y) / scale};
  }
};

}  // namespace gm
