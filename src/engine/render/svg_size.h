#pragma once

#include <optional>
#include <string_view>

#include "engine/base/math.h"

namespace gm {

// The size an SVG document declares on its root element: width and height in pixels, else
// the viewBox size. Nothing when there is no <svg> root or no usable size.
std::optional<Vec2> SvgSize(std::string_view document);

}  // namespace gm
