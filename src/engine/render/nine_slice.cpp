#include "engine/render/nine_slice.h"

#include <algorithm>

namespace gm {

namespace {
// Along one side: the spans of the box and of the picture (0..1) that match.
struct Span {
  float d0, d1, s0, s1;
};

int Spans(float length, float pictureLength, float border, float scale, std::array<Span, 3>& out) {
  if (!(border > 0) || !(pictureLength > 2 * border)) {
    out[0] = {0, length, 0, 1};
    return 1;
  }
  const float drawn = std::min(border * scale, length * 0.5f);
  const float f = border / pictureLength;
  out[0] = {0, drawn, 0, f};
  out[1] = {drawn, length - drawn, f, 1 - f};
  out[2] = {length - drawn, length, 1 - f, 1};
  // Each piece reaches a pixel into the next, so that rounding leaves no gap between them.
  for (std::size_t i = 0; i < 2; ++i) {
    Span& s = out[i];
    if (!(s.d1 > s.d0)) continue;
    s.s1 += (s.s1 - s.s0) / (s.d1 - s.d0);
    s.d1 += 1;
  }
  return 3;
}
}  // namespace

int SlicePieces(Vec2 picture, Vec2 border, float scale, float x, float y, float w, float h,
                std::array<SlicePiece, 9>& out) {
  std::array<Span, 3> cols;
  std::array<Span, 3> rows;
  const int nc = Spans(w, picture.x, border.x, scale, cols);
  const int nr = Spans(h, picture.y, border.y, scale, rows);
  int n = 0;
  for (int r = 0; r < nr; ++r) {
    for (int c = 0; c < nc; ++c) {
      const Span& a = cols[static_cast<std::size_t>(c)];
      const Span& b = rows[static_cast<std::size_t>(r)];
      if (!(a.d1 > a.d0) || !(b.d1 > b.d0)) continue;
      SlicePiece& p = out[static_cast<std::size_t>(n++)];
      p.w = (a.d1 - a.d0) / (a.s1 - a.s0);
      p.h = (b.d1 - b.d0) / (b.s1 - b.s0);
      p.x = x + a.d0 - a.s0 * p.w;
      p.y = y + b.d0 - b.s0 * p.h;
      p.crop = {a.s0, b.s0, a.s1 - a.s0, b.s1 - b.s0};
    }
  }
  return n;
}

}  // namespace gm
