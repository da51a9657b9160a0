#include "engine/text/text_raster.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/text/font_chain.h"
#include "engine/text/utf8.h"

namespace gm {
namespace {

// Code points measured at a time while skipping the part of a long run left of the window.
constexpr std::size_t kMeasureChunk = 2048;

[[noreturn]] void Fail(std::string_view what, std::string_view text) {
  throw std::runtime_error(fmt::format("text: cannot {} \"{}\": {}", what,
                                       text.substr(0, std::min<std::size_t>(text.size(), 80)),
                                       SDL_GetError()));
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

// The code points of a run [begin, end) that can reach the pixels [from, to) of the line, and
// where the first of them starts. A run that fits is kept whole, so that it shapes as laid out;
// a longer one is cut a margin outside the span, which only moves glyphs that do not show.
struct Piece {
  std::size_t begin, end;
  int x;
};

Piece Cut(std::u32string_view text, const TextRun& run, int runX, int from, int to, int margin,
          std::string& utf8) {
  Piece piece{run.begin, run.end, runX};
  if (runX >= from - margin && runX + run.width <= to + margin) return piece;
  // Skip whole chunks left of the span, adding up their widths.
  while (piece.end - piece.begin > kMeasureChunk) {
    utf8.clear();
    AppendUtf8(text.substr(piece.begin, kMeasureChunk), utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(run.font, utf8.c_str(), &w, &h) != 0) Fail("measure", utf8);
    if (piece.x + w > from - margin) break;
    piece.x += w;
    piece.begin += kMeasureChunk;
  }
  // Then the code points of the chunk that end left of the span.
  const std::size_t length = std::min(piece.end - piece.begin, kMeasureChunk);
  utf8.clear();
  AppendUtf8(text.substr(piece.begin, length), utf8);
  int extent = 0, count = 0;
  if (from - margin > piece.x) {
    if (TTF_MeasureUTF8(run.font, utf8.c_str(), from - margin - piece.x, &extent, &count) != 0) {
      Fail("measure", utf8);
    }
    piece.begin += static_cast<std::size_t>(count);
    piece.x += extent;
  }
  // And end after the last code point that starts inside it.
  std::size_t end = piece.begin;
  int x = piece.x;
  while (end < piece.end && x < to + margin) {
    const std::size_t n = std::min(piece.end - end, kMeasureChunk);
    utf8.clear();
    AppendUtf8(text.substr(end, n), utf8);
    if (TTF_MeasureUTF8(run.font, utf8.c_str(), to + margin - x, &extent, &count) != 0) {
      Fail("measure", utf8);
    }
    if (static_cast<std::size_t>(count) < n) {
      end += static_cast<std::size_t>(count) + 1;  // the code point that crosses the end too
      break;
    }
    end += n;
    x += extent;
  }
  piece.end = std::min(end, piece.end);
  return piece;
}

}  // namespace

namespace {

// Draws every run of the layout that reaches `window` onto `target` where the window puts it,
// each in the font `fontOf` gives for it.
template <class FontOf>
void DrawRuns(const TextLayout& layout, SDL_Color color, const SDL_Rect& window, FontOf fontOf,
              SDL_Surface& target, std::string& utf8Scratch) {
  const std::u32string_view text(layout.text);
  const int from = window.x;
  const int to = window.x + window.w;
  for (const TextLine& line : layout.lines) {
    if (line.y + layout.lineHeight <= window.y || line.y >= window.y + window.h) continue;
    for (const TextRun& run : line.runs) {
      if (run.width == 0) continue;  // joiners alone: SDL_ttf refuses zero-width text
      const int runX = line.x + run.x;
      if (runX >= to || runX + run.width <= from) continue;
      SetShaping(run.font, run.script);
      const Piece piece = Cut(text, run, runX, from, to, 2 * TTF_FontHeight(run.font), utf8Scratch);
      if (piece.end <= piece.begin) continue;
      utf8Scratch.clear();
      AppendUtf8(text.substr(piece.begin, piece.end - piece.begin), utf8Scratch);
      TTF_Font* font = fontOf(run);
      if (font != run.font) SetShaping(font, run.script);
      SurfacePtr drawn(TTF_RenderUTF8_Blended(font, utf8Scratch.c_str(), color));
      if (!drawn) Fail("draw", utf8Scratch);
      AddCoverage(*drawn, target, piece.x - window.x,
                  line.y + layout.ascent - TTF_FontAscent(run.font) - window.y);
    }
  }
}

SurfacePtr FilledSurface(int w, int h, SDL_Color color) {
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!target) Fail("make a surface for", "");
  const std::uint32_t rgb = (static_cast<std::uint32_t>(color.r) << 16) |
                            (static_cast<std::uint32_t>(color.g) << 8) | color.b;
  SDL_FillRect(target.get(), nullptr, rgb);
  return target;
}

}  // namespace

SurfacePtr Rasterize(const TextLayout& layout, SDL_Color color, const SDL_Rect& window,
                     std::string& utf8Scratch) {
  SurfacePtr target = FilledSurface(window.w, window.h, color);
  DrawRuns(
      layout, color, window, [](const TextRun& run) { return run.font; }, *target, utf8Scratch);
  return target;
}

SurfacePtr RasterizeRing(const TextLayout& layout, FontChain& fonts, int outline,
                         const SDL_Rect& window, std::string& utf8Scratch) {
  const SDL_Color white{255, 255, 255, 255};
  SurfacePtr target = FilledSurface(window.w + 2 * outline, window.h + 2 * outline, white);
  // A stroked drawing is `outline` larger on every side than the plain one at the same place:
  // drawn where the window puts the plain glyphs, it rings them as they stand `outline` in.
  DrawRuns(
      layout, white, window,
      [&](const TextRun& run) { return fonts.At(run.face, layout.pixelSize, outline); }, *target,
      utf8Scratch);
  return target;
}

}  // namespace gm
