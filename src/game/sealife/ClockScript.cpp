/*
 * Drifts the clock along its own x axis until the hook touches it, or removes it past `maxX`. Once
 * caught, `action` hands it to the inherited ride and basket flight. Its `time` is added to the
 * level's `timePlay` on arrival, not at the catch.
 */
#include "game/sealife/ClockScript.h"

#include "engine/engine.h"
#include "game/core/SceneNames.h"
#include "game/core/SeaTime.h"
#include "game/levels/GamePlayScript.h"
#include "game/sealife/PickupRig.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

void ClockScript::Describe(TypeBuilder<ClockScript>& t) {
  t.lane(kSeaTime);
  t.field("speed", &ClockScript::speed)
      .field("time", &ClockScript::time)
      .field("maxX", &ClockScript::maxX);
  DescribePickupFlight(t);
}

void ClockScript::Start() { action = ClockAction::move; }

void ClockScript::Update() {
  // A caught clock skips this block, so the `maxX` limit can't remove it on its way up.
  if (action == ClockAction::move) {
    Transform& t = transform();
    pickup_rig::MoveAlongOwnAxes(t, Vec3(speed * engine().time().deltaTime, 0, 0));
    if (t.position().x > maxX) engine().world().Destroy(gameObject());
  }
  moveFollowLuoiCau();
  moveGioCa();
}

void ClockScript::OnTriggerEnter2D(GameObject& other) {
  if (other.name() != names::kHook) return;
  action = ClockAction::moveLuoiCau;
  // moveFollowLuoiCau moves the clock only while the rig pulls, so turning a dropping hook also
  // starts the ride.
  pickup_rig::TurnDroppingHook(engine().world(), other);
}

bool ClockScript::ArrivalEffect() {
  GamePlayScript* gamePlay = FindGamePlay(engine().world());
  if (!gamePlay) return false;
  gamePlay->timePlay += time;
  return true;
}

void ClockScript::ArrivalSound(SoundEffectsHelper& sound) { sound.MakeClockSound(); }

}  // namespace gm
