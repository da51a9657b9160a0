#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/text/text_layout.h"

namespace gm {

class FontChain;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Draws the part `window` (pixels of the whole laid-out text, inside it) of a text in one
// colour onto a new ARGB8888 surface of the window's size (straight alpha, every pixel carries
// the colour; coverage is in alpha). Only the glyphs near the window are shaped and drawn, so
// the cost follows the window, not the text. Throws std::runtime_error when SDL fails.
SurfacePtr Rasterize(const TextLayout& layout, SDL_Color color, const SDL_Rect& window,
                     std::string& utf8Scratch);

// The same part of the text stroked `outline` pixels wide all round in SDL_ttf's own outline:
// coverage in alpha (white), on a surface `outline` larger than the window on every side, where
// the plain glyphs stand `outline` in from its corner.
SurfacePtr RasterizeRing(const TextLayout& layout, FontChain& fonts, int outline,
                         const SDL_Rect& window, std::string& utf8Scratch);

}  // namespace gm
