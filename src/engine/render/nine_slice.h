#pragma once

#include <array>

#include "engine/base/math.h"
#include "engine/render/draw_quad.h"

namespace gm {

// One piece of a nine-slice picture: where the whole picture would lie so that `crop` of it
// lands on the piece's place, in output pixels (y down).
struct SlicePiece {
  float x = 0, y = 0, w = 0, h = 0;  // the whole picture
  PictureArea crop;
};

// The pieces that draw a picture of `picture` pixels over the box at (x, y) of w x h output
// pixels with its borders kept: `border` picture pixels at the left and right (x) and at the
// top and bottom (y) are drawn `scale` output pixels per picture pixel, the middle stretches.
// Borders too wide for the box shrink with it. Returns how many pieces it wrote (1 to 9).
int SlicePieces(Vec2 picture, Vec2 border, float scale, float x, float y, float w, float h,
                std::array<SlicePiece, 9>& out);

}  // namespace gm
