/*
 * Swims a duck back and forth between `minX` and `maxX` and times its beak snaps. Each fixed step
 * checks the bounds before handing `velocity` to the body, so a turn takes effect in the same
 * step. Apart from that, the Do routine raises `dopmoi` after each wait, and Update passes it to
 * the animator and lowers it.
 */
#include "game/sealife/VitTroiScript.h"

#include "engine/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "game/core/SeaTime.h"

namespace gm {

namespace {
constexpr float kSeaLifeZ = -1.0f;
// Below this distance the duck has no heading.
constexpr float kNoHeading = 1e-5f;
// How far the duck is put back inside its bounds when it turns.
constexpr float kTurnNudge = 0.3f;
constexpr std::string_view kSnapParam = "dopmoi";
// Whole seconds between snaps: 4, 5 or 6.
constexpr int kSnapGapMin = 4;
// Exclusive, hence 7 for a longest gap of 6.
constexpr int kSnapGapEnd = 7;
}  // namespace

void VitTroiScript::Describe(TypeBuilder<VitTroiScript>& t) {
  t.lane(kSeaTime);
  using V = VitTroiScript;
  t.field("maxX", &V::maxX)
      .field("minX", &V::minX)
      .field("maxY", &V::maxY)
      .field("speedMin", &V::speedMin)
      .field("speedChange", &V::speedChange)
      .field("score", &V::score)
      .field("timeDopMoi", &V::timeDopMoi)
      .field("speed", &V::speed)
      .field("target", &V::target)
      .field("desired_velocity", &V::desired_velocity)
      .field("velocity", &V::velocity)
      .field("dopmoi", &V::dopmoi)
      .field("anim", &V::anim)
      .method("begin", &V::begin)
      .method("checkQuayDau", &V::checkQuayDau)
      .method("move", &V::move)
      .method("checkDopMoi", &V::checkDopMoi)
      .method("Do", &V::Do);
}

void VitTroiScript::Start() {
  anim = gameObject().GetComponent<Animator>();
  body_ = gameObject().GetComponent<Rigidbody2D>();
  Transform& t = transform();
  const Vec3 p = t.position();
  t.SetPosition(Vec3(p.x, p.y, kSeaLifeZ));
  begin();
  StartRoutine("Do", Do());
}

void VitTroiScript::HeadFor(float boundX) {
  // With `speedMin` 2 and `speedChange` 1, a leg runs at a speed between 2 and 3.
  speed = speedMin + engine().random().Range(0.0f, speedChange);
  const Vec3 p = transform().position();
  target = Vec3(boundX, maxY, p.z);
  const Vec2 toTarget = Vec2(target) - Vec2(p);
  const float distance = glm::length(toTarget);
  // Dividing by a distance of zero would give a useless heading, so a duck already at its target
  // gets no velocity instead.
  desired_velocity = distance > kNoHeading ? toTarget / distance : Vec2(0, 0);
  velocity = desired_velocity * speed;
}

void VitTroiScript::begin() { HeadFor(maxX); }

void VitTroiScript::FixedUpdate() {
  checkQuayDau();
  move();
}

void VitTroiScript::Turn(float nudgeX, float boundX) {
  Transform& t = transform();
  t.SetLocalRotation(t.localRotation() * QuatFromEuler(Vec3(0, 180, 0)));
  // Without this the next fixed step could still find the duck at or beyond the bound and turn it
  // round again. With `minX` at -5, a duck at -5.1 goes to -4.8.
  t.Translate(Vec3(nudgeX, 0, 0));
  HeadFor(boundX);
}

void VitTroiScript::checkQuayDau() {
  if (transform().position().x <= minX) Turn(kTurnNudge, maxX);
  if (transform().position().x >= maxX) Turn(-kTurnNudge, minX);
}

void VitTroiScript::move() {
  // Written on each fixed step, so a change that physics makes to the body's velocity doesn't last
  // beyond the next one.
  if (body_) body_->velocity = velocity;
}

void VitTroiScript::Update() { checkDopMoi(); }

void VitTroiScript::checkDopMoi() {
  if (!anim) return;
  // Raised for one frame only, so the snap shows once per timer tick.
  anim->SetBool(kSnapParam, dopmoi);
  dopmoi = false;
}

Routine VitTroiScript::Do() {
  co_await WaitSeconds{timeDopMoi};
  // Tested after each wait: a duck found inactive at that moment ends the routine, and only Start
  // begins it here.
  while (gameObject().activeInHierarchy()) {
    dopmoi = true;
    timeDopMoi = static_cast<float>(engine().random().Range(kSnapGapMin, kSnapGapEnd));
    co_await WaitSeconds{timeDopMoi};
  }
}

}  // namespace gm
