#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/raster_ops.h"

namespace gm {

// An outline round a text's letters in `color`, `width` pixels wide (in the text's raster
// pixels), drawn as SDL_ttf strokes the glyphs: a whole number of pixels. None when too thin
// or clear to show.
struct TextOutline {
  Argb color = 0;
  float width = 0;
  bool shows() const { return width >= 0.5f && (color >> 24) != 0; }
  // The stroke's width, which is also how far the ring reaches past the letters.
  int margin() const { return shows() ? static_cast<int>(std::lround(width)) : 0; }
  bool operator==(const TextOutline&) const = default;
};

// The text's pixels (ARGB8888, straight alpha) with the outline baked in under the letters:
// `ring` is the coverage of the stroked glyphs in its alpha, `margin()` pixels larger than
// `text` on every side, as FontService::RenderRing makes it. Written as ARGB8888 words, row
// after row, into `out`.
void OutlinedPixels(const SDL_Surface& text, const SDL_Surface& ring, const TextOutline& outline,
                    std::vector<std::uint32_t>& out);

}  // namespace gm
