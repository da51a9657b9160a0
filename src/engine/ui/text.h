#pragma once

#include <array>
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/type_builder.h"

namespace gm {

// Where a text sits in its rectangle.
enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array<std::string_view, 9> names = {
      "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
      "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

// A UI text in the game's fonts, fontSize in canvas units. With wrap it breaks lines to the
// rectangle's width. With a minFontSize it shrinks, as far as that size, until it fits its
// rectangle; without one (or when even that is too big) it may spill out rather than be cut.
// With a key, the text is the localization's text for it, and follows language changes.
// With an outlineWidth (canvas units) and a visible outlineColor it is drawn ringed in that
// colour, which keeps it readable over any background.
class Text : public Component {
 public:
  static constexpr std::string_view kTypeName = "Text";
  static void Describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("key", &Text::key)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("minFontSize", &Text::minFontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("raycastTarget", &Text::raycastTarget)
        .field("outlineColor", &Text::outlineColor)
        .field("outlineWidth", &Text::outlineWidth);
  }

  std::string text;
  std::string key;
  Color color{1, 1, 1, 1};
  float fontSize = 28;
  float minFontSize = 0;
  TextAnchor alignment = TextAnchor::kMiddleCenter;
  bool wrap = true;
  bool raycastTarget = false;
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;

  void Awake() override;
  void OnDestroy() override;
  // Sets the key and shows its text at once.
  void SetKey(std::string_view newKey);

 private:
  void Follow();
  int languageToken_ = 0;
};

}  // namespace gm
