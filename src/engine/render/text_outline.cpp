/*
 * Bakes an outline into a text's pixels on the CPU. OutlinedPixels first adds up the ring's
 * coverage by stamping the letters' alpha at each Offset, then lays the letters over the ring
 * pixel by pixel. The result is larger than the text by margin() on every side, so buffers must be
 * sized with that same margin.
 */
#include "engine/render/text_outline.h"

#include <algorithm>
#include <cmath>

namespace gm {

// Spreads the copies evenly over a full turn: at width 2 there are 8, copy 0 at (2, 0) and copy 1
// at (1, 1), since 2 * cos 45° is 1.41.
SDL_Point TextOutline::Offset(int i) const {
  const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(copies());
  return {static_cast<int>(std::lround(width * std::cos(angle))),
          static_cast<int>(std::lround(width * std::sin(angle)))};
}

// Rounded as Offset rounds, so no copy reaches past the margin.
int TextOutline::margin() const { return shows() ? static_cast<int>(std::lround(width)) : 0; }

void OutlinedPixels(const SDL_Surface& text, const TextOutline& outline,
                    std::vector<std::uint32_t>& out) {
  const int m = outline.margin();
  const int w = text.w + 2 * m;
  const int h = text.h + 2 * m;
  const auto alphaAt = [&text](int x, int y) -> float {
    // Shifted copies look up pixels beyond the text's edges; those count as clear.
    if (x < 0 || y < 0 || x >= text.w || y >= text.h) return 0;
    const auto* row = static_cast<const std::uint8_t*>(text.pixels) + y * text.pitch;
    return static_cast<float>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24) / 255;
  };
  // The ring's coverage: each copy blended over the ones before it.
  std::vector<float> ring(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0f);
  const float ringAlpha = static_cast<float>(outline.color >> 24) / 255;
  for (int i = 0; i < outline.copies() && m > 0; ++i) {
    const SDL_Point d = outline.Offset(i);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const float a = ringAlpha * alphaAt(x - m - d.x, y - m - d.y);
        float& cover = ring[static_cast<std::size_t>(y * w + x)];
        // Covers only what is still open, so the sum stays within 1: two copies of 0.5 give 0.75.
        cover += a * (1 - cover);
      }
    }
  }
  const float ringRgb[3] = {static_cast<float>(outline.color >> 16 & 0xFF),
                            static_cast<float>(outline.color >> 8 & 0xFF),
                            static_cast<float>(outline.color & 0xFF)};
  out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int tx = x - m;
      const int ty = y - m;
      std::uint32_t letter = 0;
      if (tx >= 0 && ty >= 0 && tx < text.w && ty < text.h) {
        const auto* row = static_cast<const std::uint8_t*>(text.pixels) + ty * text.pitch;
        letter = reinterpret_cast<const std::uint32_t*>(row)[tx];
      }
      const float a = static_cast<float>(letter >> 24) / 255;
      // The ring shows only through what the letter leaves uncovered.
      const float under = ring[static_cast<std::size_t>(y * w + x)] * (1 - a);
      const float total = a + under;
      std::uint32_t pixel = 0;
      if (total > 0) {
        pixel = static_cast<std::uint32_t>(std::lround(total * 255)) << 24;
        for (int c = 0; c < 3; ++c) {
          const int shift = 16 - 8 * c;
          // Straight alpha needs the mixed colour divided by the total. Letter alpha 0.5 over ring
          // coverage 0.8 gives 0.4 of ring and a total of 0.9, so the letter's colour weighs 5/9.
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
