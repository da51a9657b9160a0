#pragma once

#include <filesystem>
#include <string>

#include "engine/base/math.h"
#include "engine/data/codec.h"

namespace gm {

// A picture from data/art/NAME.svg. Renderers rasterise it at the size they draw it.
struct Sprite {
  std::string name;
  std::filesystem::path file;
  std::string svg;       // the file's text
  Vec2 pixelSize{0, 0};  // the picture's own size in SVG pixels
  float pixelsPerUnit = 30;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom left
  int index = 0;           // dense number, for renderer caches

  Vec2 worldSize() const { return pixelSize / pixelsPerUnit; }
};

// A sprite field travels as the sprite's name.
template <>
struct Codec<const Sprite*> {
  static Json Write(const Sprite* sprite, ValueContext& ctx);
  static const Sprite* Read(const Json& j, ValueContext& ctx);
};

}  // namespace gm
