#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/text/text_layout.h"

namespace gm {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Draws a laid-out text in one colour onto a new ARGB8888 surface (straight alpha, every pixel
// carries the colour; coverage is in alpha). Throws std::runtime_error when SDL fails.
SurfacePtr Rasterize(const TextLayout& layout, SDL_Color color, std::string& utf8Scratch);

}  // namespace gm
