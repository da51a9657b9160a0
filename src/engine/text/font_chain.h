#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/char_class.h"
#include "engine/text/font_discovery.h"

namespace gm {

class Log;

// The fallback chain of opened fonts: each file is opened once per pixel size and kept.
// Needs TTF_Init for its whole life.
class FontChain {
 public:
  // Opens every font once to check it; fonts that will not open are logged and left out.
  // Throws std::runtime_error when none opens.
  FontChain(std::vector<FoundFont> fonts, Log& log);

  int size() const { return static_cast<int>(faces_.size()); }
  const FoundFont& info(int face) const { return faces_[face].info; }

  // The font of that face at that pixel size, or its glyphs stroked `outline` pixels wide all
  // round (SDL_ttf's outline: each drawing is 2 * outline larger, the glyphs `outline` in);
  // throws std::runtime_error if it cannot be opened.
  TTF_Font* At(int face, int pixelSize, int outline = 0);

  bool Provides(int face, char32_t cp) const;
  // The first face in use with a glyph for cp, or -1 when none has one.
  int FirstProviding(char32_t cp);

  // Puts in use the faces for a language (a culture code): every face without languages of
  // its own, and those that name it. Returns whether that changed which faces are in use.
  bool UseLanguage(std::string_view code);

 private:
  struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
  struct Face {
    FoundFont info;
    TTF_Font* probe = nullptr;  // any opened size: glyph coverage does not depend on size
    bool inUse = true;
  };

  FontPtr Open(const FoundFont& font, int pixelSize) const;

  std::vector<Face> faces_;
  std::unordered_map<std::uint64_t, FontPtr> sized_;  // key: pixel size << 8 | face
  std::unordered_map<char32_t, int> firstProviding_;
  std::optional<std::string> language_;  // the last one asked for: asked again every frame
};

// Tells HarfBuzz (through SDL_ttf) the script and direction of the next text measured or
// drawn with the font; fonts are shared between runs, so set it before every call.
void SetShaping(TTF_Font* font, const ScriptTag& script);

}  // namespace gm
