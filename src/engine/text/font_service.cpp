/*
 * Lays out, draws and caches text for one font chain. Measure, Render and RenderRing go through
 * Laid, which checks the style, finds or makes the cache entry and marks it used. Render keeps one
 * surface in that entry, while RenderRing draws anew on each call. Layout and Fit call the
 * layouter directly and leave the cache alone. Trim drops entries by their used flag and
 * UseLanguage empties the cache, which also frees the surfaces Render handed out.
 */
#include "engine/text/font_service.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/base/log.h"

namespace gm {
namespace {

constexpr int kMaxPixelSize = 1024;

std::uint32_t ToByte(float channel) {
  // NaN reads as 0.
  if (!(channel > 0.0f)) return 0;
  if (channel >= 1.0f) return 255;
  // 0.5 becomes 127.5 and rounds to 128.
  return static_cast<std::uint32_t>(std::lround(channel * 255.0f));
}

// Alpha sits in the top byte, so opaque red is 0xFFFF0000. Colors that round to the same four
// bytes share a cache entry.
std::uint32_t PackArgb(const Color& c) {
  return ToByte(c.a) << 24 | ToByte(c.r) << 16 | ToByte(c.g) << 8 | ToByte(c.b);
}

SDL_Color UnpackArgb(std::uint32_t argb) {
  return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
          static_cast<Uint8>(argb >> 24)};
}

std::string FontList(const FontChain& fonts) {
  std::string list;
  for (int face = 0; face < fonts.size(); ++face) {
    const FoundFont& font = fonts.info(face);
    std::string only;
    for (const std::string& language : font.languages) {
      only += fmt::format("{}{}", only.empty() ? ", for " : " ", language);
    }
    list += fmt::format("{}{} ({}{}{})", face == 0 ? "" : ", ", font.family, font.file,
                        font.syntheticBold ? ", made bold" : "", only);
  }
  return list;
}

}  // namespace

FontService::TtfSession::TtfSession() {
  if (TTF_Init() != 0) {
    throw std::runtime_error(fmt::format("text: SDL_ttf does not start: {}", TTF_GetError()));
  }
}

FontService::TtfSession::~TtfSession() { TTF_Quit(); }

std::unique_ptr<FontService> FontService::Create(Log& log) {
  const std::vector<FontRequest> chain = DefaultFontChain();
  return Create(log, chain);
}

std::unique_ptr<FontService> FontService::Create(Log& log, std::span<const FontRequest> chain) {
  return Create(log, FindFonts(chain, log));
}

// The constructor is private, so std::make_unique could not call it.
std::unique_ptr<FontService> FontService::Create(Log& log, std::vector<FoundFont> fonts) {
  return std::unique_ptr<FontService>(new FontService(log, std::move(fonts)));
}

// ttf_ is declared before fonts_, so SDL_ttf starts before the chain is built and quits after it
// is destroyed. The Thai script set below is only a probe: the layouter sets each run's own script
// before measuring it.
FontService::FontService(Log& log, std::vector<FoundFont> fonts)
    : fonts_(std::move(fonts), log), layouter_(fonts_, breaker_, log) {
  // Thai, Devanagari and the rest only draw right when HarfBuzz shapes them.
  if (TTF_SetFontScriptName(fonts_.At(0, 16), "Thai") != 0) {
    throw std::runtime_error("text: SDL_ttf was built without HarfBuzz; scripts cannot be shaped");
  }
  log.Line(fmt::format("text: fonts {}", FontList(fonts_)));
}

FontService::~FontService() = default;

int FontService::CheckStyle(const TextStyle& style) {
  // Rounding comes before the range test, so 0.5 passes as 1 and 1024.4 as 1024. The negated test
  // also refuses NaN.
  const float size = std::round(style.pixelSize);
  if (!(size >= 1.0f && size <= static_cast<float>(kMaxPixelSize))) {
    throw std::invalid_argument(
        fmt::format("text: pixel size {} is outside 1..{}", style.pixelSize, kMaxPixelSize));
  }
  // Zero is allowed and means that lines end only at newlines.
  if (style.maxWidth < 0) {
    throw std::invalid_argument(fmt::format("text: maxWidth {} is negative", style.maxWidth));
  }
  return static_cast<int>(size);
}

FontService::Entry& FontService::Laid(std::string_view utf8, const TextStyle& style) {
  // The key borrows the caller's text, so a hit copies no string; only a miss builds an owning
  // Key. References to map entries survive later insertions, so only erasing an entry invalidates
  // what is returned here.
  const KeyView key{utf8, CheckStyle(style), PackArgb(style.color), style.align, style.maxWidth};
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.used = true;
    return it->second;
  }
  Entry entry;
  entry.layout = layouter_.Lay(utf8, key.pixelSize, key.align, key.maxWidth);
  // Nothing-to-draw answers are kept too, so an empty label costs no layout per frame.
  return cache_
      .emplace(Key{std::string(utf8), key.pixelSize, key.color, key.align, key.maxWidth},
               std::move(entry))
      .first->second;
}

SDL_Point FontService::Measure(std::string_view utf8, const TextStyle& style) {
  const TextLayout& layout = Laid(utf8, style).layout;
  return {layout.width, layout.height};
}

SDL_Surface* FontService::Render(std::string_view utf8, const TextStyle& style) {
  return Render(utf8, style, SDL_Rect{0, 0, kMaxRenderSide, kMaxRenderSide});
}

namespace {
// The part of a laid-out text a window asks for: inside the text, at most kMaxRenderSide.
SDL_Rect CutWindow(const TextLayout& layout, const SDL_Rect& window, int most) {
  SDL_Rect w;
  w.x = std::clamp(window.x, 0, layout.width);
  w.y = std::clamp(window.y, 0, layout.height);
  // The right edge is the nearest of the window's end, the text's end and the size limit. A window
  // at x -10 and 100 wide gives x 0 and width 90. One wholly outside the text gives zero or less,
  // which the callers test for.
  w.w = std::min({window.x + window.w, layout.width, w.x + most}) - w.x;
  w.h = std::min({window.y + window.h, layout.height, w.y + most}) - w.y;
  return w;
}
}  // namespace

SDL_Surface* FontService::Render(std::string_view utf8, const TextStyle& style,
                                 const SDL_Rect& window) {
  Entry& entry = Laid(utf8, style);
  const TextLayout& layout = entry.layout;
  const SDL_Rect w = CutWindow(layout, window, kMaxRenderSide);
  if (w.w <= 0 || w.h <= 0) return nullptr;
  // The cut windows are compared, so requests that differ only outside the text share a surface.
  // Another window replaces the surface and ends the earlier pointer.
  if (entry.drawn && SDL_RectEquals(&entry.window, &w)) return entry.surface.get();
  // The color goes through its packed form so that the pixels match the cache key exactly. Window
  // and flag are set only after drawing, so an exception leaves them describing the old surface.
  entry.surface = Rasterize(layout, UnpackArgb(PackArgb(style.color)), w, utf8Scratch_);
  entry.window = w;
  entry.drawn = true;
  return entry.surface.get();
}

SurfacePtr FontService::RenderRing(std::string_view utf8, const TextStyle& style,
                                   const SDL_Rect& window, int outline) {
  const TextLayout& layout = Laid(utf8, style).layout;
  const SDL_Rect w = CutWindow(layout, window, kMaxRenderSide);
  if (w.w <= 0 || w.h <= 0) return nullptr;
  return RasterizeRing(layout, fonts_, outline, w, utf8Scratch_);
}

bool FontService::UseLanguage(std::string_view code) {
  if (!fonts_.UseLanguage(code)) return false;
  // Kept layouts hold faces chosen for the former language, so they must go along with their
  // surfaces.
  cache_.clear();
  return true;
}

void FontService::Trim() {
  std::erase_if(cache_, [](const auto& item) { return !item.second.used; });
  // Survivors start unused: an entry that Laid does not return before the next Trim is erased
  // then.
  for (auto& [key, entry] : cache_) entry.used = false;
}

TextLayout FontService::Layout(std::string_view utf8, const TextStyle& style) {
  return layouter_.Lay(utf8, CheckStyle(style), style.align, style.maxWidth);
}

TextStyle FontService::Fit(std::string_view utf8, const TextStyle& style, const TextFit& fit) {
  const int own = CheckStyle(style);
  // A minimum at or above the own size leaves nothing to try. Returning here also keeps the clamp
  // bounds below in order.
  if (!fit.shrinks() || fit.minPixelSize >= own) return style;
  auto fitsAt = [&](int size) {
    return layouter_.Lay(utf8, size, style.align, style.maxWidth).FitsIn(fit.width, fit.height);
  };
  const TextLayout whole = layouter_.Lay(utf8, own, style.align, style.maxWidth);
  if (whole.FitsIn(fit.width, fit.height)) return style;
  // A first guess from how far it overflows: a line's size follows the pixel size, a wrapped
  // text's area its square. Each size laid out the first time costs its glyphs, so few are.
  const double w = static_cast<double>(fit.width) / std::max(1, whole.width);
  const double h = static_cast<double>(fit.height) / std::max(1, whole.height);
  // At 20 pixels, a text of 200 by 100 in a box of 200 by 50 gives ratios 1 and 0.5. Wrapped, the
  // guess is 20 * 0.707, so 14; unwrapped it is 10.
  const double shrink = style.maxWidth > 0 ? std::sqrt(w * h) : std::min(w, h);
  int size = std::clamp(static_cast<int>(std::floor(own * std::min(shrink, 1.0))), fit.minPixelSize,
                        own - 1);
  // Wider and taller with every step up: walk from the guess to the largest size that fits.
  if (fitsAt(size)) {
    while (size + 1 < own && fitsAt(size + 1)) ++size;
  } else {
    // The size drops before each test, so the failed guess is not laid out twice. The walk stops
    // at the minimum even when that does not fit.
    while (size > fit.minPixelSize && !fitsAt(--size)) {
    }
  }
  TextStyle fitted = style;
  fitted.pixelSize = static_cast<float>(size);
  return fitted;
}

// A stored Key hashes through its view, so it and a KeyView of equal content agree, as the lookup
// in Laid requires.
std::size_t FontService::KeyHash::operator()(const KeyView& key) const {
  std::size_t h = std::hash<std::string_view>{}(key.text);
  for (const std::size_t part :
       {static_cast<std::size_t>(key.pixelSize), static_cast<std::size_t>(key.color),
        static_cast<std::size_t>(key.align), static_cast<std::size_t>(key.maxWidth)}) {
    h ^= part + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  }
  return h;
}

bool FontService::KeyEqual::operator()(const KeyView& a, const KeyView& b) const {
  // Every field of the key must be compared, or texts that draw differently could share an entry.
  return a.text == b.text && a.pixelSize == b.pixelSize && a.color == b.color &&
         a.align == b.align && a.maxWidth == b.maxWidth;
}

}  // namespace gm
