/*
 * Start remembers each child sprite's own alpha, and LateUpdate sets alpha and sideways offset
 * from a running clock. Each ray's place in the list shifts its phase.
 */
#include "game/look/LightRays.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace gm {

namespace {
constexpr float kTau = 2 * std::numbers::pi_v<float>;
// Beats of neighbouring rays drift apart, so they never pulse together.
constexpr float kPhaseStep = 2.3f;
constexpr float kSwayRate = 0.11f;
}  // namespace

void LightRays::Describe(TypeBuilder<LightRays>& t) {
  t.field("beatSeconds", &LightRays::beatSeconds)
      .field("dimmest", &LightRays::dimmest)
      .field("sway", &LightRays::sway);
}

void LightRays::Start() {
  rays_.clear();
  for (GameObject* child : gameObject().children()) {
    if (auto* picture = child->GetComponent<SpriteRenderer>()) {
      // The original alpha is kept because the sprite's own value is overwritten every frame;
      // scaling that one would fade the ray away.
      rays_.push_back({picture, picture->color.a});
    }
  }
}

void LightRays::LateUpdate() {
  clock_ += engine().time().unscaledDeltaTime;
  const auto t = static_cast<float>(clock_);
  const float beat = beatSeconds > 0 ? kTau / beatSeconds : 0;
  for (std::size_t i = 0; i < rays_.size(); ++i) {
    Ray& ray = rays_[i];
    const float phase = static_cast<float>(i) * kPhaseStep;
    const float bright = 0.5f + 0.5f * std::sin(t * beat + phase);
    // With alpha 0.8, dimmest 0.35 and bright 0.5, the result is 0.8 * 0.675 = 0.54.
    ray.picture->color.a = ray.alpha * (dimmest + (1 - dimmest) * bright);
    ray.picture->drawOffset.x = sway * std::sin(t * kTau * kSwayRate + phase);
  }
}

}  // namespace gm
