#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace gm {

// A part of a picture in its own 0..1 coordinates, from the top left.
struct PictureArea {
  float x = 0, y = 0, w = 1, h = 1;
  bool whole() const { return x == 0 && y == 0 && w == 1 && h == 1; }
};

// The SVG document with its root rewritten so that `area` of the picture fills exactly
// width x height pixels (the loader otherwise draws the whole picture). Nothing when there is
// no <svg> root.
std::optional<std::string> SvgFramed(std::string_view document, int width, int height,
                                     const PictureArea& area);

// Rasterises `area` of an SVG document at width x height pixels (straight alpha, in the
// loader's RGBA byte order). Drawn to another shape than its own, the picture is rasterised in
// its own shape and then stretched, as a stretched picture looks. nullptr when it cannot
// (SDL_GetError says why).
SDL_Surface* RasteriseSvg(std::string_view document, int width, int height,
                          const PictureArea& area = {});

}  // namespace gm
