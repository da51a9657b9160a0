/*
 * Lays a text's letters over a coloured ring, pixel by pixel, and writes the blend in straight
 * alpha. The output is the text enlarged by the margin on every side; the ring is read on that
 * larger grid, the text shifted inwards by the margin.
 */
#include "engine/render/text_outline.h"

#include <algorithm>

namespace gm {

namespace {
// Gives clear for coordinates outside the surface, which lets the loop below read the text at -m
// in the margin. Rows are stepped by pitch in bytes, since they may be padded; pixels must be 32
// bits.
std::uint32_t At(const SDL_Surface& surface, int x, int y) {
  if (x < 0 || y < 0 || x >= surface.w || y >= surface.h) return 0;
  const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}
}  // namespace

void OutlinedPixels(const SDL_Surface& text, const SDL_Surface& ring, const TextOutline& outline,
                    std::vector<std::uint32_t>& out) {
  const int m = outline.margin();
  const int w = text.w + 2 * m;
  const int h = text.h + 2 * m;
  const float ringAlpha = static_cast<float>(outline.color >> 24) / 255;
  const float ringRgb[3] = {static_cast<float>(outline.color >> 16 & 0xFF),
                            static_cast<float>(outline.color >> 8 & 0xFF),
                            static_cast<float>(outline.color & 0xFF)};
  out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t letter = At(text, x - m, y - m);
      const float a = static_cast<float>(letter >> 24) / 255;
      const float cover = ringAlpha * static_cast<float>(At(ring, x, y) >> 24) / 255;
      // The ring shows only where the letter lets it through. A half-opaque letter of value 200
      // over an opaque ring of value 0 gives under 0.5, total 1 and a channel of 100.
      const float under = cover * (1 - a);
      const float total = a + under;
      std::uint32_t pixel = 0;
      // Clear pixels stay 0, which also avoids dividing by a zero total.
      if (total > 0) {
        pixel = static_cast<std::uint32_t>(std::lround(total * 255)) << 24;
        for (int c = 0; c < 3; ++c) {
          const int shift = 16 - 8 * c;
          const float value =
              (static_cast<float>(letter >> shift & 0xFF) * a + ringRgb[c] * under) / total;
          pixel |= static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L)) << shift;
        }
      }
      out[static_cast<std::size_t>(y * w + x)] = pixel;
    }
  }
}

}  // namespace gm
