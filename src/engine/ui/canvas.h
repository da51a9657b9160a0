#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// The root of a UI tree: covers the whole screen, its units scaled so that the reference
// resolution fits the screen. Canvases draw after the world, lower sortingOrder first.
class Canvas : public Component {
 public:
  static constexpr std::string_view kTypeName = "Canvas";
  static void Describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("sortingOrder", &Canvas::sortingOrder);
  }

  Vec2 referenceResolution{540, 960};
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float ScaleFactor(Vec2 screen) const {
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1;
    return glm::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  }
};

}  // namespace gm
