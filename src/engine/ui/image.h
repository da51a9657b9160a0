#pragma once

#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// A UI picture stretched over its rectangle (a plain coloured rectangle without a sprite),
// tinted by `color`, drawn from the left up to fillAmount of its width (1 or more: all of it,
// 0 or less: nothing). As a raycast target it stops taps reaching what lies under it.
class Image : public Component {
 public:
  static constexpr std::string_view kTypeName = "Image";
  static void Describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("raycastTarget", &Image::raycastTarget);
  }

  const Sprite* sprite = nullptr;
  Color color{1, 1, 1, 1};
  float fillAmount = 1;
  bool raycastTarget = true;
};

}  // namespace gm
