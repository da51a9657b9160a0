#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/type_builder.h"

namespace gm {

// A UI text.
class Text : public Component {
 public:
  static constexpr std::string_view kTypeName = "Text";
  static void Describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text).field("color", &Text::color).field("fontSize", &Text::fontSize);
  }

  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 28;
};

}  // namespace gm
