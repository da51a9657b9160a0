/*
 * Derives scale, spin and opacity from one age that grows with game time. Start and Update both go
 * through Show, so the starting look is set before any time is added.
 */
#include "game/sealife/BurstEffect.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace gm {

void BurstEffect::Describe(TypeBuilder<BurstEffect>& t) {
  using B = BurstEffect;
  t.field("lifetime", &B::lifetime)
      .field("startScale", &B::startScale)
      .field("endScale", &B::endScale)
      .field("startAlpha", &B::startAlpha)
      .field("spin", &B::spin);
}

void BurstEffect::Start() {
  picture_ = gameObject().GetComponent<SpriteRenderer>();
  Show();
}

void BurstEffect::Update() {
  age_ += engine().time().deltaTime;
  Show();
}

void BurstEffect::Show() {
  // A lifetime of zero or less counts as finished, which also avoids the division.
  const float k = lifetime > 0 ? std::clamp(age_ / lifetime, 0.0f, 1.0f) : 1.0f;
  // Fast at first, easing out: a burst, not a steady swell.
  const float eased = 1 - (1 - k) * (1 - k);
  Transform& t = transform();
  // At half the lifetime eased is 0.75, so a scale going from 1 to 3 stands at 2.5.
  const float s = startScale + (endScale - startScale) * eased;
  t.SetLocalScale(Vec3(s, s, 1));
  if (spin != 0) t.SetLocalEulerAngles(Vec3(0, 0, spin * age_));
  if (picture_) picture_->color.a = startAlpha * (1 - k);
}

}  // namespace gm
