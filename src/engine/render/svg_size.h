#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace gm {

// The root element of an SVG document as written: where its tag sits and its attributes.
struct SvgRoot {
  struct Attribute {
    std::string_view name;
    std::string_view value;
    std::size_t begin = 0, end = 0;  // the attribute's text within the document
  };
  std::size_t nameEnd = 0;  // just after "<svg"
  std::size_t tagEnd = 0;   // at the tag's closing ">" (or "/>")
  std::vector<Attribute> attributes;

  std::optional<std::string_view> Find(std::string_view name) const;
};

// Nothing when there is no <svg> root or its tag is not closed.
std::optional<SvgRoot> ReadSvgRoot(std::string_view document);

struct SvgBox {
  float x = 0, y = 0, w = 0, h = 0;
};
// The root's viewBox, when it has a usable one.
std::optional<SvgBox> SvgViewBox(const SvgRoot& root);

// The size an SVG document declares on its root element: width and height in pixels, else
// the viewBox size. Nothing when there is no <svg> root or no usable size.
std::optional<Vec2> SvgSize(std::string_view document);
std::optional<Vec2> SvgSize(const SvgRoot& root);

}  // namespace gm
