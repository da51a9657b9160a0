#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class LuoiCauScript;
class SpriteRenderer;

// The hook's speed charge made visible: a glow around the hook while the charge lasts, beating
// gently, and blinking through its last seconds so the player sees it run out. It only shows
// the hook's own state.
class SpeedChargeGlow : public Component {
 public:
  static constexpr std::string_view kTypeName = "SpeedChargeGlow";
  static void Describe(TypeBuilder<SpeedChargeGlow>& t);

  // The glow picture, a child of the hook.
  GameObject* glow = nullptr;
  // Charge seconds left from which the glow blinks.
  float warnSeconds = 3;

  void Start() override;
  void Update() override;

 private:
  LuoiCauScript* hook_ = nullptr;
  SpriteRenderer* picture_ = nullptr;
  float age_ = 0;
};

}  // namespace gm
