/*
 * Draws a splash as a function of its age. Start records each child's sprite and launch direction,
 * Play moves the burst and restarts the clock, and LateUpdate advances the age and poses the parts
 * until the time is up. Parts are hidden by taking away their sprite, so the pointer saved in
 * Start is what brings them back.
 */
#include "game/look/SplashBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace gm {

namespace {
constexpr std::string_view kRing = "Ring";
constexpr float kRingFrom = 0.5f;
constexpr float kRingTo = 1.7f;
// Drops in the middle of the fan fly higher than those at its edges.
constexpr float kEdgeSpeed = 0.7f;
// The last share of a splash fades out.
constexpr float kFadeFrom = 0.55f;
}  // namespace

void SplashBurst::Describe(TypeBuilder<SplashBurst>& t) {
  t.field("seconds", &SplashBurst::seconds)
      .field("throwSpeed", &SplashBurst::throwSpeed)
      .field("gravity", &SplashBurst::gravity)
      .field("fanDegrees", &SplashBurst::fanDegrees)
      .method("playing", &SplashBurst::playing);
}

void SplashBurst::Start() {
  parts_.clear();
  // Counted ahead of the main loop because a drop's angle depends on how many there are.
  int drops = 0;
  for (GameObject* child : gameObject().children()) {
    if (child->name() != kRing) ++drops;
  }
  int drop = 0;
  for (GameObject* child : gameObject().children()) {
    auto* picture = child->GetComponent<SpriteRenderer>();
    if (!picture || !picture->sprite) continue;
    const bool ring = child->name() == kRing;
    Vec2 velocity(0, 0);
    if (!ring) {
      // Share runs from -1 to 1 across the fan: three drops at 55 degrees leave at -55, 0 and 55
      // from straight up, with 0.7, 1 and 0.7 of full speed. A lone drop gets 0 and goes straight
      // up.
      const float share = drops > 1 ? static_cast<float>(drop++) / (drops - 1) * 2 - 1 : 0;
      const float angle = share * fanDegrees * std::numbers::pi_v<float> / 180;
      const float speed = 1 - (1 - kEdgeSpeed) * std::abs(share);
      velocity = Vec2(std::sin(angle), std::cos(angle)) * speed;
    }
    parts_.push_back({picture, picture->sprite, velocity, ring});
  }
  // A splash played before Start stays visible.
  if (!playing_) Show(false);
}

void SplashBurst::Show(bool shown) {
  for (Part& part : parts_) part.picture->sprite = shown ? part.sprite : nullptr;
}

void SplashBurst::Play(Vec2 at, float strength) {
  const Vec3 p = transform().position();
  transform().SetPosition(Vec3(at, p.z));
  strength_ = std::max(strength, 0.1f);
  age_ = 0;
  playing_ = true;
  Show(true);
  Pose();
}

void SplashBurst::LateUpdate() {
  if (!playing_) return;
  age_ += engine().time().deltaTime;
  Pose();
}

void SplashBurst::Pose() {
  const float t = age_ / seconds;
  // The negated test also ends the splash when t is NaN, as 0 / 0 gives for zero seconds.
  if (!(t < 1)) {
    playing_ = false;
    Show(false);
    return;
  }
  const float fade = t < kFadeFrom ? 1 : 1 - (t - kFadeFrom) / (1 - kFadeFrom);
  for (Part& part : parts_) {
    Transform& tr = part.picture->transform();
    const float z = tr.localPosition().z;
    part.picture->color.a = fade;
    if (part.ring) {
      const float grow = kRingFrom + (kRingTo - kRingFrom) * std::sqrt(t);
      part.picture->drawScale = Vec2(grow * strength_, 0.6f + 0.4f * t);
      continue;
    }
    const Vec2 v = part.velocity * throwSpeed * strength_;
    // Worked out from the age, not stepped from the last place, so the arc does not depend on the
    // frame rate.
    const Vec2 at(v.x * age_, v.y * age_ - 0.5f * gravity * age_ * age_);
    tr.SetLocalPosition(Vec3(at, z));
    const float size = 1.3f - 0.6f * t;
    part.picture->drawScale = Vec2(size, size);
  }
}

}  // namespace gm
