/*
 * Moves a speed pickup from its free rise to the hook and then to the basket, with action saying
 * which stage it is in. Update handles the free rise itself and leaves the other stages to the
 * inherited moveFollowLuoiCau and moveGioCa. ArrivalEffect passes the boost on by writing two
 * fields of the hook.
 */
#include "game/sealife/CItemSpeed.h"

#include "engine/engine.h"
#include "game/core/SceneNames.h"
#include "game/core/SeaTime.h"
#include "game/rig/LuoiCauScript.h"
#include "game/sealife/PickupRig.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
constexpr float kEffectSeconds = 2.0f;
}  // namespace

void CItemSpeed::Describe(TypeBuilder<CItemSpeed>& t) {
  t.lane(kSeaTime);
  t.field("speed", &CItemSpeed::speed)
      .field("timeUpSpeed", &CItemSpeed::timeUpSpeed)
      .field("maxY", &CItemSpeed::maxY)
      .field("praticlePrefab", &CItemSpeed::praticlePrefab);
  DescribePickupFlight(t);
}

void CItemSpeed::Start() { action = ItemSpeedAction::moveUp; }

void CItemSpeed::Update() {
  if (action == ItemSpeedAction::moveUp) {
    Transform& t = transform();
    pickup_rig::MoveAlongOwnAxes(t, Vec3(0, speed * engine().time().deltaTime, 0));
    // Applies during the free rise only, so a pickup taken by the hook can pass maxY without being
    // destroyed.
    if (t.position().y > maxY) engine().world().Destroy(gameObject());
  }
  moveFollowLuoiCau();
  moveGioCa();
}

void CItemSpeed::OnTriggerEnter2D(GameObject& other) {
  if (other.name() != names::kHook) return;
  // Leaving moveUp stops the free rise, so it no longer competes with following the hook.
  action = ItemSpeedAction::moveLuoiCau;
  pickup_rig::TurnDroppingHook(engine().world(), other);
}

bool CItemSpeed::ArrivalEffect() {
  World& world = engine().world();
  GameObject* fisherman = world.Find(names::kFisherman);
  if (!fisherman) return false;
  if (praticlePrefab) {
    GameObject& effect =
        engine().Instantiate(*praticlePrefab.tmpl, fisherman->transform().position());
    world.Destroy(effect, kEffectSeconds);
  }
  // The effect is already showing by now, so a missing hook still returns false after the burst
  // has appeared.
  LuoiCauScript* hook = FindHook(world);
  if (!hook) return false;
  hook->isUpSpeed = true;
  // The time is assigned, not added: a 5 second charge taken with 3 seconds left gives 5, not 8.
  hook->timeUpSpeed = timeUpSpeed;
  return true;
}

void CItemSpeed::ArrivalSound(SoundEffectsHelper& sound) { sound.MakeSamSetSound(); }

}  // namespace gm
