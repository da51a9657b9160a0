#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// A price and a fish kind noted on an unlock button for the designer; the game reads neither
// (the button passes its kind to the start panel's clickUnlock itself).
class ButtonUnlockScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "ButtonUnlockScript";
  static void Describe(TypeBuilder<ButtonUnlockScript>& t) {
    t.field("pire", &ButtonUnlockScript::pire).field("index", &ButtonUnlockScript::index);
  }

  std::int32_t pire = 0;
  std::int32_t index = 0;
};

}  // namespace gm
