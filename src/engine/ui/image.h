#pragma once

#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// A UI picture stretched over its rectangle (a plain coloured rectangle without a sprite),
// tinted by `color`, drawn from the left up to fillAmount of its width (1 or more: all of it,
// 0 or less: nothing). As a raycast target it stops taps reaching what lies under it.
// With a slice, the picture is drawn in nine pieces: `slice` picture pixels at its left and
// right (x) and at its top and bottom (y) keep their shape, `sliceScale` canvas units per
// picture pixel (0: as many as make the picture's height the rectangle's), while the middle
// stretches. A round-ended button or a framed panel so fits any size. A sliced image is drawn
// whole and upright (no fill amount, no turn).
class Image : public Component {
 public:
  static constexpr std::string_view kTypeName = "Image";
  static void Describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("raycastTarget", &Image::raycastTarget)
        .field("slice", &Image::slice)
        .field("sliceScale", &Image::sliceScale);
  }

  const Sprite* sprite = nullptr;
  Color color{1, 1, 1, 1};
  float fillAmount = 1;
  bool raycastTarget = true;
  Vec2 slice{0, 0};
  float sliceScale = 0;

  bool sliced() const { return sprite && (slice.x > 0 || slice.y > 0); }
};

}  // namespace gm
