#include "game/sealife/SpeedChargeGlow.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/rig/LuoiCauScript.h"

namespace gm {

namespace {
// Radians per second of the beat, and how far it swells.
constexpr float kBeatRate = 6.0f;
constexpr float kBeatSwell = 0.08f;
// The warning blink: four times a second, dimming to this opacity.
constexpr float kBlinkPeriod = 0.25f;
constexpr float kBlinkDim = 0.2f;
}  // namespace

void SpeedChargeGlow::Describe(TypeBuilder<SpeedChargeGlow>& t) {
  t.field("glow", &SpeedChargeGlow::glow).field("warnSeconds", &SpeedChargeGlow::warnSeconds);
}

void SpeedChargeGlow::Start() {
  hook_ = gameObject().GetComponent<LuoiCauScript>();
  picture_ = glow ? glow->GetComponent<SpriteRenderer>() : nullptr;
  if (glow) glow->SetActive(false);
}

void SpeedChargeGlow::Update() {
  if (!glow) return;
  const bool charged = hook_ && hook_->isUpSpeed;
  if (glow->activeSelf() != charged) {
    glow->SetActive(charged);
    age_ = 0;
  }
  if (!charged) return;
  age_ += engine().time().deltaTime;
  const float s = 1 + kBeatSwell * std::sin(age_ * kBeatRate);
  glow->transform().SetLocalScale(Vec3(s, s, 1));
  if (!picture_) return;
  const bool dim =
      hook_->timeUpSpeed <= warnSeconds && std::fmod(age_, 2 * kBlinkPeriod) >= kBlinkPeriod;
  picture_->color.a = dim ? kBlinkDim : 1;
}

}  // namespace gm
