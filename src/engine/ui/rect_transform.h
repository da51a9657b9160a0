#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// Where a UI element sits in its parent's rectangle (the canvas: the whole screen). The anchors
// mark a box in the parent (0..1); the element is that box grown by sizeDelta, with its pivot
// at the box's pivot point moved by anchoredPosition (canvas units). A UI object without one
// takes its parent's rectangle.
class RectTransform : public Component {
 public:
  static constexpr std::string_view kTypeName = "RectTransform";
  static void Describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
  }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
};

}  // namespace gm
