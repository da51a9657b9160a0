/*
 * Runs a fish through three states held in fishAction: swimming (Boi), hanging on the hook
 * (CanCau) and flying to the basket (NhayVaoGio). FixedUpdate handles swimming and the flight
 * through the rigidbody velocity and BasketFlight, while Update places a hanging fish under the
 * hook. This class reads CanCau but does not set it; the flight begins once the line's typeAction
 * is Nghi. Arrive then puts the fish back into swimming and settles the score.
 */
#include "game/sealife/CFishScript.h"

#include "engine/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/CGameManager.h"
#include "game/core/SceneNames.h"
#include "game/levels/GamePlayScript.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/ThuyenScript.h"
#include "game/rig/TypeAction.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
constexpr float kSeaLifeZ = -1.0f;
constexpr float kLookupDelay = 0.5f;
// Below this distance a fish has no heading.
constexpr float kNoHeading = 1e-5f;
// How far a fish is put back inside its box when it turns at a side bound.
constexpr float kTurnNudge = 0.3f;
// Each frame on the hook the fish turns half of the remaining way to pointing up.
constexpr float kHangBlend = 0.5f;
constexpr float kHangTurnDegrees = 90.0f;
// Basket arcs: ordinary fish drop into the basket, big fish jump past it at the fisherman.
constexpr float kSmallStep = 0.1f;
constexpr float kSmallRise = 1.0f;
constexpr float kSmallShrink = 0.98f;
constexpr float kBigStep = 0.07f;
constexpr float kBigRise = 1.5f;
constexpr float kBigOvershootX = 1.0f;
constexpr float kBigDropY = 1.0f;
// Degrees per second of the tilt held during the flight.
constexpr float kFlightTurnRate = 5.0f;
}  // namespace

void CFishScript::Describe(TypeBuilder<CFishScript>& t) {
  using F = CFishScript;
  t.field("maxX", &F::maxX)
      .field("minX", &F::minX)
      .field("maxY", &F::maxY)
      .field("minY", &F::minY)
      .field("score", &F::score)
      .field("reduceSpeed", &F::reduceSpeed)
      .field("speedMin", &F::speedMin)
      .field("speedChange", &F::speedChange)
      .field("speed", &F::speed)
      .field("isBigFish", &F::isBigFish)
      .field("fishAction", &F::fishAction)
      .field("target", &F::target)
      .field("desired_velocity", &F::desired_velocity)
      .field("velocity", &F::velocity)
      .field("scaleOld", &F::scaleOld)
      .field("positionOld", &F::positionOld)
      .field("parent", &F::parent)
      .field("luoiCau", &F::luoiCau)
      .field("dayCauScript", &F::dayCauScript)
      .field("rig2d", &F::rig2d)
      .method("GetLuoiCau", &F::GetLuoiCau)
      .method("begin", &F::begin)
      .method("Reset", &F::Reset)
      .method("moveFllowTarget", &F::moveFllowTarget)
      .method("checkQuayDau", &F::checkQuayDau)
      .method("move", &F::move)
      .method("setUpStartMoveGio", &F::setUpStartMoveGio)
      .method("moveGioCa", &F::moveGioCa);
  DescribeFlight(t);
}

void CFishScript::Start() {
  rig2d = gameObject().GetComponent<Rigidbody2D>();
  Transform& t = transform();
  const Vec3 p = t.position();
  // The z is fixed before begin and before positionOld is stored, because both copy it from the
  // current position.
  t.SetPosition(Vec3(p.x, p.y, kSeaLifeZ));
  begin();
  // Scale, position and parent are remembered here as the state that Reset restores after the
  // flight has shrunk and moved the fish.
  scaleOld = t.localScale();
  positionOld = t.position();
  parent = gameObject().parent();
  // Until this lookup runs, luoiCau and dayCauScript are null, and the hanging and flight code
  // returns early on that.
  Invoke("GetLuoiCau", kLookupDelay);
}

void CFishScript::GetLuoiCau() {
  World& world = engine().world();
  luoiCau = FindHookObject(world);
  dayCauScript = FindLine(world);
}

void CFishScript::HeadFor(float boundX) {
  Random& random = engine().random();
  // The speed lies between speedMin and speedMin + speedChange and is drawn anew for each leg.
  speed = speedMin + random.Range(0.0f, speedChange);
  const Vec3 p = transform().position();
  target = Vec3(boundX, random.Range(minY, maxY), p.z);
  const Vec2 toTarget = Vec2(target) - Vec2(p);
  const float distance = glm::length(toTarget);
  // Dividing by the distance gives a direction of length 1: a target 3 right and 4 down becomes
  // (0.6, -0.8), and at speed 2 the velocity is (1.2, -1.6). The guard avoids dividing by zero
  // when the fish is already at its target.
  desired_velocity = distance > kNoHeading ? toTarget / distance : Vec2(0, 0);
  velocity = desired_velocity * speed;
}

// Leaves position, scale and rotation alone, which lets a big fish swim on from where its flight
// ended.
void CFishScript::begin() {
  HeadFor(maxX);
  fishAction = EnumFishAction::Boi;
}

void CFishScript::Reset() {
  Transform& t = transform();
  t.SetLocalScale(scaleOld);
  t.SetPosition(positionOld);
  t.SetRotation(glm::identity<Quat>());
  fishAction = EnumFishAction::Boi;
  // Has to follow SetPosition, because the heading is measured from where the fish is now.
  HeadFor(maxX);
  if (gameObject().parent() != parent) gameObject().SetParent(parent, true);
}

void CFishScript::Update() {
  if (fishAction == EnumFishAction::CanCau) moveFllowTarget(luoiCau);
}

void CFishScript::moveFllowTarget(GameObject* hook) {
  if (!hook) return;
  // A nonzero velocity.x marks a fish that was still swimming, so the body is stopped on the first
  // hanging frame and left alone afterwards.
  if (velocity.x != 0) {
    velocity = Vec2(0, 0);
    if (rig2d) rig2d->velocity = Vec2(0, 0);
  }
  if (!CGameManager::Instance || CGameManager::Instance->gameState != EnumStateGame::Play) return;
  // The rod's raw quaternion parts go in as degrees: the goal is a quarter turn about z,
  // tilted by under a degree, which is how a hanging fish is meant to look.
  const Transform* hookParent = hook->transform().parent();
  const Quat q = hookParent ? hookParent->rotation() : glm::identity<Quat>();
  const Quat goal = QuatFromEuler(Vec3(q.x, q.y, q.z + kHangTurnDegrees));
  Transform& t = transform();
  // Starting level with a goal of 90 degrees, the turn goes 45, 67.5, 78.75 and so on. The blend
  // is per frame and not scaled by deltaTime.
  t.SetRotation(Slerp(t.rotation(), goal, kHangBlend));
  const auto* collider = gameObject().GetComponent<Collider2D>();
  if (!collider) return;
  const Vec3 h = hook->transform().position();
  // The fish hangs half its collider's height below the hook, so one 2 units tall sits 1 unit
  // lower. It keeps its own z.
  t.SetPosition(Vec3(h.x, h.y - 0.5f * collider->bounds().size.y, t.position().z));
}

void CFishScript::FixedUpdate() {
  // Turning comes before move, so a new heading reaches the rigidbody in the same step.
  checkQuayDau();
  move();
  moveGioCa();
}

void CFishScript::Turn(float nudgeX, float boundX) {
  Transform& t = transform();
  t.SetLocalRotation(t.localRotation() * QuatFromEuler(Vec3(0, 180, 0)));
  // The nudge takes the fish off the bound; without it, a fish still at or past the bound on the
  // next step would turn round again.
  t.Translate(Vec3(nudgeX, 0, 0));
  HeadFor(boundX);
}

void CFishScript::checkQuayDau() {
  if (fishAction != EnumFishAction::Boi) return;
  if (transform().position().x <= minX) Turn(kTurnNudge, maxX);
  if (transform().position().x >= maxX) Turn(-kTurnNudge, minX);
}

void CFishScript::move() {
  // Applied again each physics step while swimming; in the other states the position is set
  // directly.
  if (fishAction == EnumFishAction::Boi && rig2d) rig2d->velocity = velocity;
}

void CFishScript::setUpStartMoveGio() {
  GameObject* basket = engine().world().Find(names::kBasket);
  if (!basket) return;
  const Vec3 own = transform().position();
  const Vec3 gio = basket->transform().position();
  // The flight starts at the basket's height, above or below where the fish hung, while keeping
  // the fish's own x. A small fish at x = -3 with the basket at (1, 4) starts at (-3, 4), peaks at
  // (-1, 5) and comes down to (1, 4).
  const Vec3 start(own.x, gio.y, own.z);
  // No log line for a fish straight above the basket: its first step simply lands it.
  if (isBigFish) {
    // For the same positions a big fish aims for (2, 3), one unit past the basket and one below
    // its height, with the guide point at (-0.5, 5.5).
    const Vec3 past(gio.x + kBigOvershootX, start.y - kBigDropY, start.z);
    SetUpArc(start, past, kBigRise, kBigStep, nullptr);
  } else {
    SetUpArc(start, gio, kSmallRise, kSmallStep, nullptr);
  }
  transform().SetPosition(point1);
}

void CFishScript::moveGioCa() {
  if (!dayCauScript) return;
  // Changing fishAction here makes the arc be set up once per catch; later steps skip this block
  // and just advance.
  if (dayCauScript->typeAction == TypeAction::Nghi && fishAction == EnumFishAction::CanCau) {
    fishAction = EnumFishAction::NhayVaoGio;
    setUpStartMoveGio();
  }
  if (fishAction != EnumFishAction::NhayVaoGio) return;
  Transform& t = transform();
  // The rotation is assigned, not added to, so the tilt stays constant: at a fixed step of 0.02
  // seconds it is 0.1 degrees.
  t.SetRotation(QuatFromEuler(Vec3(0, 0, kFlightTurnRate * engine().time().fixedDeltaTime)));
  // The shrink compounds per step, so a small fish is at about 0.45 of its size after 40 steps.
  if (Advance(t, isBigFish ? kKeepSize : kSmallShrink)) return;
  Arrive();
}

void CFishScript::Arrive() {
  // Both branches set fishAction back to Boi before the early returns below; otherwise the next
  // step would arrive and score again.
  if (isBigFish) {
    begin();
  } else {
    Reset();
  }
  World& world = engine().world();
  GamePlayScript* gamePlay = FindGamePlay(world);
  if (!gamePlay) return;
  if (isBigFish) {
    gamePlay->UpdateScore(-score, LossCause::kBigFish);
  } else {
    gamePlay->UpdateScore(score);
  }
  ThuyenScript* thuyen = FindBoat(world);
  if (!thuyen) return;
  // Marks the boat as free again now that this flight is over, for big and ordinary fish alike.
  thuyen->ableMove = true;
  if (!isBigFish && SoundEffectsHelper::Instance)
    SoundEffectsHelper::Instance->MakeCoinCollectSound();
}

void CFishScript::OnTriggerEnter2D(GameObject& other) {
  if (other.name() == names::kFisherman && isBigFish && SoundEffectsHelper::Instance) {
    SoundEffectsHelper::Instance->MakeBiDopSound();
  }
}

}  // namespace gm
