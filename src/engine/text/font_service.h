#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/font_chain.h"
#include "engine/text/font_discovery.h"
#include "engine/text/line_breaks.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_raster.h"
#include "engine/text/text_style.h"

namespace gm {

class Log;

// Draws UI text in every language the game ships: fonts come from fontconfig (Noto Sans Bold
// first, then Thai, Devanagari and CJK fallbacks, a Japanese face for Japanese), HarfBuzz shapes
// each font/script run, and lines wrap at spaces, Thai word boundaries (libthai) and between
// CJK characters.
class FontService {
 public:
  // The game's font chain. Throws std::runtime_error naming the families looked for when none
  // is installed, or when SDL_ttf cannot shape (built without HarfBuzz).
  static std::unique_ptr<FontService> Create(Log& log);
  static std::unique_ptr<FontService> Create(Log& log, std::span<const FontRequest> chain);
  // From font files found otherwise (a build that carries its own, see font_list.h), in chain
  // order. Throws std::runtime_error when none opens.
  static std::unique_ptr<FontService> Create(Log& log, std::vector<FoundFont> fonts);
  ~FontService();
  FontService(const FontService&) = delete;
  FontService& operator=(const FontService&) = delete;

  // No render is larger than this on a side; a longer text is cut (a caller that knows what
  // shows asks for that part).
  static constexpr int kMaxRenderSide = 4096;

  // The text drawn in style.color on a tight ARGB8888 surface (straight alpha): as wide as its
  // widest line, lines aligned within that, cut to kMaxRenderSide. Owned by the service and
  // valid until the first Trim() that finds it unused; the same text and style give the same
  // surface without drawing again. nullptr when there is nothing to draw (empty or only
  // spaces).
  // Throws std::invalid_argument for a pixel size outside 1..1024 or a negative maxWidth.
  SDL_Surface* Render(std::string_view utf8, const TextStyle& style);
  // Only the part `window` of the whole text (in its pixels; cut to the text and to
  // kMaxRenderSide): what is drawn, and its cost, follow the window, not the text's length.
  SDL_Surface* Render(std::string_view utf8, const TextStyle& style, const SDL_Rect& window);
  // The ring round the same part of the text: its glyphs stroked `outline` pixels wide, coverage
  // in alpha on a surface `outline` larger than the part on every side (see RasterizeRing).
  // Not kept: the caller keeps what it makes of it. nullptr when there is nothing to draw.
  SurfacePtr RenderRing(std::string_view utf8, const TextStyle& style, const SDL_Rect& window,
                        int outline);
  // The size of the whole text; its layout is kept with its render.
  SDL_Point Measure(std::string_view utf8, const TextStyle& style);

  // Drops the renders not asked for since the last Trim (call once per frame).
  void Trim();

  // Lines and runs of a text, for measuring without drawing; style.color is not used.
  TextLayout Layout(std::string_view utf8, const TextStyle& style);

  // The style at which the text stays inside fit's box: its own when it fits or fit does not
  // shrink, otherwise the largest whole pixel size down to fit.minPixelSize that fits, or that
  // smallest size when none does. A wrapping style keeps its wrap width.
  TextStyle Fit(std::string_view utf8, const TextStyle& style, const TextFit& fit);

  // Draws from now on with the faces for a language (a culture code, see FontChain). Returns
  // true when texts may now draw otherwise: renders kept so far are dropped, and so should
  // be whatever a caller kept of them.
  bool UseLanguage(std::string_view code);

  std::size_t cachedRenders() const { return cache_.size(); }

 private:
  struct TtfSession {
    TtfSession();
    ~TtfSession();
  };
  // What decides the pixels of a render.
  struct KeyView {
    std::string_view text;
    int pixelSize;
    std::uint32_t color;
    TextAlign align;
    int maxWidth;
  };
  struct Key {
    std::string text;
    int pixelSize;
    std::uint32_t color;
    TextAlign align;
    int maxWidth;
    KeyView view() const { return {text, pixelSize, color, align, maxWidth}; }
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& key) const;
    std::size_t operator()(const Key& key) const { return (*this)(key.view()); }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(const KeyView& a, const KeyView& b) const;
    bool operator()(const Key& a, const KeyView& b) const { return (*this)(a.view(), b); }
    bool operator()(const KeyView& a, const Key& b) const { return (*this)(a, b.view()); }
    bool operator()(const Key& a, const Key& b) const { return (*this)(a.view(), b.view()); }
  };
  struct Entry {
    TextLayout layout;
    SDL_Rect window{0, 0, 0, 0};  // what `surface` shows
    SurfacePtr surface;
    bool drawn = false;
    bool used = true;
  };

  FontService(Log& log, std::vector<FoundFont> fonts);
  // Throws for a style that cannot be drawn; returns its whole pixel size.
  static int CheckStyle(const TextStyle& style);
  Entry& Laid(std::string_view utf8, const TextStyle& style);

  TtfSession ttf_;
  FontChain fonts_;
  LineBreaker breaker_;
  TextLayouter layouter_;
  std::string utf8Scratch_;
  std::unordered_map<Key, Entry, KeyHash, KeyEqual> cache_;
};

}  // namespace gm
