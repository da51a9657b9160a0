#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/type_builder.h"

namespace gm {

// A UI picture with a tint and a horizontal fill (above 1 draws the whole picture).
class Image : public Component {
 public:
  static constexpr std::string_view kTypeName = "Image";
  static void Describe(TypeBuilder<Image>& t) {
    t.field("color", &Image::color).field("fillAmount", &Image::fillAmount);
  }

  Color color{1, 1, 1, 1};
  float fillAmount = 1;
};

}  // namespace gm
