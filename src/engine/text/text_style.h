#pragma once

#include "engine/base/math.h"

namespace gm {

enum class TextAlign { kLeft, kCenter, kRight };

struct TextStyle {
  float pixelSize = 28;  // em size in pixels, 1 to 1024
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::kCenter;  // of each line within the widest line
  int maxWidth = 0;                      // wrap lines to this many pixels; 0 = no wrapping
};

// The box a text should stay inside, in pixels, and the smallest size it may shrink to on the
// way. A zero minPixelSize leaves the text at its own size.
struct TextFit {
  int width = 0;
  int height = 0;
  int minPixelSize = 0;

  bool shrinks() const { return minPixelSize > 0; }
  bool operator==(const TextFit&) const = default;
};

}  // namespace gm
