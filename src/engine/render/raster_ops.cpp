/*
 * Converts between SDL colours and packed words, steps a tint's opacity, and turns a picture's
 * surface into mirrored, tinted pixels. TintedPixels applies the tint it is given as it stands, so
 * any stepping through BakedTint has to happen beforehand.
 */
#include "engine/render/raster_ops.h"

#include <cstring>

namespace gm {

Argb ToArgb(SDL_Color c) {
  return static_cast<Argb>(c.a) << 24 | static_cast<Argb>(c.r) << 16 | static_cast<Argb>(c.g) << 8 |
         c.b;
}

SDL_Color FromArgb(Argb argb) {
  return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
          static_cast<Uint8>(argb >> 24)};
}

Argb BakedTint(Argb tint) {
  const Argb alpha = tint >> 24;
  // Rounds to the nearest multiple of 8: 99 gives 96, 100 gives 104, and 0 to 3 give 0. Without
  // the case for 252 and above, 255 would come out as 256 and overflow the alpha byte.
  const Argb stepped = alpha >= 252 ? 255 : (alpha + 4) / 8 * 8;
  return stepped << 24 | (tint & 0xFFFFFFu);
}

bool TintedPixels(const SDL_Surface& base, bool flipX, bool flipY, Argb tint,
                  std::vector<std::uint32_t>& out) {
  SDL_Surface* converted = nullptr;
  const SDL_Surface* src = &base;
  const Uint32 format = base.format->format;
  // Both of these formats keep alpha in the top byte and green in bits 8 to 15, so the loop below
  // only has to vary the shifts for red and blue.
  if (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888) {
    converted =
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&base), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return false;
    src = converted;
  }
  // Where red and blue sit in a source word.
  const int redShift = src->format->format == SDL_PIXELFORMAT_ABGR8888 ? 0 : 16;
  const int blueShift = 16 - redShift;
  const int w = src->w;
  const int h = src->h;
  out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // The same rounding as the renderer's colour modulation, so that a baked tint looks like a
  // modulated one.
  const std::uint32_t ta = tint >> 24, tr = (tint >> 16) & 0xFF, tg = (tint >> 8) & 0xFF,
                      tb = tint & 0xFF;
  // A white tint leaves each channel as it was (c * 255 / 255), so the loop can skip the
  // arithmetic.
  const bool plain = tint == kWhite;
  std::uint32_t alphaAll = 0xFF;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const Uint8*>(src->pixels) + static_cast<std::ptrdiff_t>(y) * src->pitch);
    std::uint32_t* dst = out.data() + static_cast<std::size_t>(flipY ? h - 1 - y : y) * w;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      std::uint32_t r = (p >> redShift) & 0xFF, g = (p >> 8) & 0xFF, b = (p >> blueShift) & 0xFF,
                    a = p >> 24;
      if (!plain) {
        r = r * tr / 255;
        g = g * tg / 255;
        b = b * tb / 255;
        a = a * ta / 255;
      }
      // Stays 0xFF only while each alpha is 0xFF, as a single cleared bit persists to the end.
      alphaAll &= a;
      dst[flipX ? w - 1 - x : x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  if (converted) SDL_FreeSurface(converted);
  return alphaAll == 0xFF;
}

}  // namespace gm
