#include "engine/text/text_raster.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/text/font_chain.h"
#include "engine/text/utf8.h"

namespace gm {
namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view text) {
  throw std::runtime_error(fmt::format("text: cannot {} \"{}\": {}", what, text, SDL_GetError()));
}

std::uint32_t* Row(const SDL_Surface& surface, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

// Runs all share the colour, so laying one over another only unites their coverage; a plain
// blend onto the transparent target would darken the edges instead.
void AddCoverage(const SDL_Surface& run, SDL_Surface& target, int left, int top) {
  const int x0 = std::max(0, -left);
  const int x1 = std::min(run.w, target.w - left);
  const int y0 = std::max(0, -top);
  const int y1 = std::min(run.h, target.h - top);
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* src = Row(run, y);
    std::uint32_t* dst = Row(target, y + top) + left;
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t a = src[x] >> 24;
      if (a == 0) continue;
      const std::uint32_t b = dst[x] >> 24;
      const std::uint32_t united = a + b - (a * b + 127) / 255;
      dst[x] = (united << 24) | (dst[x] & 0x00FFFFFFu);
    }
  }
}

}  // namespace

SurfacePtr Rasterize(const TextLayout& layout, SDL_Color color, std::string& utf8Scratch) {
  SurfacePtr target(
      SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!target) Fail("make a surface for", "");
  const std::uint32_t rgb = (static_cast<std::uint32_t>(color.r) << 16) |
                            (static_cast<std::uint32_t>(color.g) << 8) | color.b;
  SDL_FillRect(target.get(), nullptr, rgb);
  const std::u32string_view text(layout.text);
  for (const TextLine& line : layout.lines) {
    for (const TextRun& run : line.runs) {
      if (run.width == 0) continue;  // joiners alone: SDL_ttf refuses zero-width text
      utf8Scratch.clear();
      AppendUtf8(text.substr(run.begin, run.end - run.begin), utf8Scratch);
      SetShaping(run.font, run.script);
      SurfacePtr drawn(TTF_RenderUTF8_Blended(run.font, utf8Scratch.c_str(), color));
      if (!drawn) Fail("draw", utf8Scratch);
      AddCoverage(*drawn, *target, line.x + run.x,
                  line.y + layout.ascent - TTF_FontAscent(run.font));
    }
  }
  return target;
}

}  // namespace gm
