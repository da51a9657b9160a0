#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/raster_ops.h"

namespace gm {

// An outline round a text's letters: the letters' silhouette in `color`, copied round a ring
// `width` pixels wide (in the text's raster pixels). None when too thin or clear to show.
struct TextOutline {
  Argb color = 0;
  float width = 0;
  bool shows() const { return width >= 0.5f && (color >> 24) != 0; }
  // The copies' offsets: more of them for a wider ring, so that its diagonals have no gaps.
  int copies() const { return width <= 2 ? 8 : 16; }
  SDL_Point Offset(int i) const;
  // How far the ring reaches past the letters.
  int margin() const;
  bool operator==(const TextOutline&) const = default;
};

// The text's pixels (ARGB8888, straight alpha) with the outline baked in under the letters, as
// drawing the ring's copies and then the text over them shows; `margin()` pixels wider on
// every side. Written as ARGB8888 words, row after row, into `out`.
void OutlinedPixels(const SDL_Surface& text, const TextOutline& outline,
                    std::vector<std::uint32_t>& out);

}  // namespace gm
