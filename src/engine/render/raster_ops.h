#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace gm {

// Colour as 0xAARRGGBB.
using Argb = std::uint32_t;
inline constexpr Argb kWhite = 0xFFFFFFFFu;
inline constexpr Argb kOpaque = 0xFF000000u;  // the alpha bits

Argb ToArgb(SDL_Color c);
SDL_Color FromArgb(Argb argb);

// A tint as pictures are drawn with it: its opacity in steps of 8 of 255 (fully opaque and fully
// clear kept), so that a fade bakes a few dozen looks once instead of one look per frame.
Argb BakedTint(Argb tint);

// A picture's pixels as they are drawn: `base` (straight alpha, any format; ABGR8888 and
// ARGB8888 read directly) mirrored as asked and each channel multiplied by the tint's, as
// ARGB8888 words, row after row, into `out`. Returns true
// when every pixel comes out fully opaque.
bool TintedPixels(const SDL_Surface& base, bool flipX, bool flipY, Argb tint,
                  std::vector<std::uint32_t>& out);

}  // namespace gm
