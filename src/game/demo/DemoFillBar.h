#pragma once

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"

namespace gm {

// Fills and empties an Image over `period` seconds (a demo of the fill amount).
class DemoFillBar : public Component {
 public:
  static constexpr std::string_view kTypeName = "DemoFillBar";
  static void Describe(TypeBuilder<DemoFillBar>& t) {
    t.field("image", &DemoFillBar::image).field("period", &DemoFillBar::period);
  }

  Image* image = nullptr;
  float period = 4;

  void Update() override;
};

}  // namespace gm
