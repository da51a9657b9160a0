#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace gm {

// Colour as 0xAARRGGBB.
using Argb = std::uint32_t;
inline constexpr Argb kWhite = 0xFFFFFFFFu;

Argb ToArgb(SDL_Color c);
SDL_Color FromArgb(Argb argb);

// A picture's pixels as they are drawn: `base` (straight alpha) mirrored as asked and each
// channel multiplied by the tint's, as ARGB8888 words, row after row, into `out`. Returns true
// when every pixel comes out fully opaque.
bool TintedPixels(const SDL_Surface& base, bool flipX, bool flipY, Argb tint,
                  std::vector<std::uint32_t>& out);

}  // namespace gm
