/*
 * Moves a fish by setting its body's velocity only when the direction changes, and lets the
 * picture catch up separately. Face is the one place that sets both direction and velocity; Update
 * reads the direction and turns the yaw towards it frame by frame.
 */
#include "game/demo/DemoFish.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "game/demo/DemoHook.h"

namespace gm {

void DemoFish::Describe(TypeBuilder<DemoFish>& t) {
  t.field("speed", &DemoFish::speed)
      .field("minX", &DemoFish::minX)
      .field("maxX", &DemoFish::maxX)
      .field("turnDegreesPerSecond", &DemoFish::turnDegreesPerSecond);
}

void DemoFish::Start() {
  body_ = gameObject().GetComponent<Rigidbody2D>();
  Face(facing_);
}

void DemoFish::Face(float direction) {
  facing_ = direction;
  if (body_) body_->velocity = {facing_ * speed, 0};
}

void DemoFish::FixedUpdate() {
  const float x = transform().position().x;
  // The direction test matters: a fish still outside the edge after turning would otherwise flip
  // again on the next fixed step.
  if ((x > maxX && facing_ > 0) || (x < minX && facing_ < 0)) Face(-facing_);
}

void DemoFish::Update() {
  // The pictures face right; swimming left is the half turn.
  const float target = facing_ > 0 ? 0.0f : 180.0f;
  const float step = turnDegreesPerSecond * engine().time().deltaTime;
  // The min and max stop the yaw exactly at its target; at 360 degrees per second a half turn
  // takes half a second.
  yaw_ = yaw_ < target ? std::min(target, yaw_ + step) : std::max(target, yaw_ - step);
  transform().SetLocalEulerAngles({0, yaw_, 0});
}

void DemoFish::OnTriggerEnter2D(GameObject& other) {
  auto* hook = other.GetComponent<DemoHook>();
  if (!hook) return;
  hook->Caught();
  Face(-facing_);
}

}  // namespace gm
