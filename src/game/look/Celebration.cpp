/*
 * Drives a banner from one clock: OnEnable zeroes the age, and each Update adds unscaled time and
 * hands the step to Pose. The banner's scale, tilt and place are worked out afresh from the age,
 * while the confetti pieces carry velocity and angle from step to step. Collect has to run before
 * Throw and Pose, since it finds the pieces and the place the banner comes to rest. OnDisable
 * undoes the pose, so the next showing starts from a settled banner.
 */
#include "game/look/Celebration.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace gm {

namespace {
constexpr float kPi = 3.14159265f;

// Past full size and back, settling like a spring.
float Pop(float t) {
  if (t >= 1) return 1;
  // At t = 0 this gives 1 - 1 * 1 * 1 = 0. At t = 0.4 the cosine is -1, so the result is 1 + 0.135
  // * 0.6, about 1.08.
  return 1 - std::cos(t * kPi * 2.5f) * std::exp(-5 * t) * (1 - t);
}
}  // namespace

void Celebration::Describe(TypeBuilder<Celebration>& t) {
  t.field("won", &Celebration::won)
      .field("confetti", &Celebration::confetti)
      .field("seconds", &Celebration::seconds)
      .field("popSeconds", &Celebration::popSeconds)
      .field("sinkFrom", &Celebration::sinkFrom)
      .field("sinkSeconds", &Celebration::sinkSeconds)
      .field("swayDegrees", &Celebration::swayDegrees)
      .field("throwSpeed", &Celebration::throwSpeed)
      .field("gravity", &Celebration::gravity);
}

void Celebration::Collect() {
  if (!rect_) {
    rect_ = gameObject().GetComponent<RectTransform>();
    // Read once only: a later reading could catch the banner halfway through its sinking.
    if (rect_ && !haveRest_) {
      rest_ = rect_->anchoredPosition;
      haveRest_ = true;
    }
  }
  // Both Start and OnEnable come here, so a filled list is kept rather than gathered twice.
  if (!pieces_.empty() || !confetti) return;
  for (GameObject* child : confetti->children()) {
    auto* rect = child->GetComponent<RectTransform>();
    if (rect) pieces_.push_back({child, rect, child->GetComponent<Image>(), {}, 0, 0});
  }
}

void Celebration::Start() { Collect(); }

void Celebration::OnEnable() {
  Collect();
  age_ = 0;
  if (won) Throw();
  // Sets the starting pose at once, so the banner does not show at full size or at rest before the
  // first Update.
  Pose(0);
}

void Celebration::OnDisable() {
  if (rect_ && haveRest_) rect_->anchoredPosition = rest_;
  transform().SetLocalScale(Vec3(1, 1, 1));
  transform().SetLocalEulerAngles(Vec3(0, 0, 0));
  if (confetti) confetti->SetActive(false);
}

void Celebration::Throw() {
  if (!confetti) return;
  confetti->SetActive(true);
  for (Piece& p : pieces_) {
    // A fan upwards, some pieces higher and faster than others.
    const float angle = random_.Range(-0.45f, 0.45f) * kPi;
    const float speed = throwSpeed * random_.Range(0.45f, 1.0f);
    // The angle is measured from straight up. Even at its limit of 81 degrees the cosine is about
    // 0.16, so each piece starts with some upward speed.
    p.velocity = Vec2(std::sin(angle) * speed, std::cos(angle) * speed);
    p.spin = random_.Range(-540, 540);
    p.angle = random_.Range(0, 360);
    p.rect->anchoredPosition = Vec2(random_.Range(-60, 60), random_.Range(-20, 20));
    p.object->SetActive(true);
  }
}

void Celebration::Update() {
  const float dt = engine().time().unscaledDeltaTime;
  age_ += dt;
  Pose(dt);
}

void Celebration::Pose(float dt) {
  if (won) {
    const float s = Pop(popSeconds > 0 ? std::min(age_ / popSeconds, 1.0f) : 1.0f);
    transform().SetLocalScale(Vec3(s, s, 1));
    const float wobble = 4 * std::sin(age_ * 9) * std::exp(-2.5f * age_);
    transform().SetLocalEulerAngles(Vec3(0, 0, wobble));
    // Full until the last 0.6 seconds: with seconds at 2.6, age 2.3 gives 0.3 / 0.6 = 0.5.
    const float fade = std::clamp((seconds - age_) / 0.6f, 0.0f, 1.0f);
    for (Piece& p : pieces_) {
      p.velocity.y -= gravity * dt;
      // The air holds a falling scrap back.
      p.velocity *= std::exp(-1.2f * dt);
      p.rect->anchoredPosition += p.velocity * dt;
      p.angle += p.spin * dt;
      p.object->transform().SetLocalEulerAngles(Vec3(0, 0, p.angle));
      if (p.image) p.image->color.a = fade;
    }
    if (age_ >= seconds && confetti && confetti->activeSelf()) confetti->SetActive(false);
    return;
  }
  if (!rect_ || !haveRest_) return;
  const float t = sinkSeconds > 0 ? std::min(age_ / sinkSeconds, 1.0f) : 1.0f;
  // Fast first, then slowing: at t = 0.5 this is 0.875, leaving 32.5 of 260 units to sink.
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  rect_->anchoredPosition = rest_ + Vec2(0, sinkFrom * (1 - eased));
  transform().SetLocalEulerAngles(Vec3(0, 0, swayDegrees * std::sin(age_ * 2.2f)));
}

}  // namespace gm
