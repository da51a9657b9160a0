#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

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

// A whole picture rasterised in bands of rows, each on its own (so that several threads share
// a large picture), then joined: the pixels RasteriseSvg makes, give or take antialiasing
// where an edge meets a band's border.
class SvgBands {
 public:
  // Nothing when the document is not an SVG picture with a size or the size is not above 0.
  static std::optional<SvgBands> Plan(std::string_view document, int width, int height, int bands);
  int count() const { return static_cast<int>(rows_.size()) - 1; }
  // Band `band` of count(); nullptr when it cannot (SDL_GetError says why).
  SDL_Surface* Rasterise(std::string_view document, int band) const;
  // Every band, made and in order, as one width x height picture; frees them. nullptr when it
  // cannot.
  SDL_Surface* Join(std::vector<SDL_Surface*>& bands) const;

 private:
  int width_ = 0, height_ = 0;   // asked for
  int drawnW_ = 0, drawnH_ = 0;  // rasterised in the picture's own shape
  float scale_ = 1;
  Vec2 size_{0, 0};
  std::vector<int> rows_;  // band edges in the drawn rows
};

}  // namespace gm
