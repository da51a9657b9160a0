#pragma once

#include <string_view>

namespace gm {

// The largest number a picture may hold: hand-drawn art measures hundreds of units, and the
// rasteriser scales every coordinate to pixels and then to fixed point.
inline constexpr double kMaxSvgNumber = 100000;

// Refuses an SVG document with a number the rasteriser cannot take: every number in an
// attribute (coordinates, sizes, path data, transforms, gradient stops, colours, style values)
// must be finite and at most kMaxSvgNumber either side of 0. The document is split into tags
// and attributes the way the rasteriser's own reader splits it, so that what is checked is what
// it reads. A zero byte, where its reader stops, is refused too. The size must be the root's:
// the first element is <svg>, no other element is one, and its width, height and viewBox are
// written so that the size check and the rasteriser read the same numbers. Throws DataError
// naming `source`, the element and the attribute.
void CheckSvgNumbers(std::string_view document, std::string_view source);

}  // namespace gm
