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

}  // namespace gm
