/*
 * Carries a caught thing from the hook to the basket. Each frame moveFollowLuoiCau copies the
 * hook's position while the rig pulls, and moveGioCa starts the flight once the rig is idle,
 * advances it and calls Arrive at its end. The boat's `ableMove` is shared by these flights:
 * cleared at a start, set again on arrival.
 */
#include "game/sealife/PickupFlight.h"

#include "engine/engine.h"
#include "game/core/SceneNames.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/ThuyenScript.h"
#include "game/sealife/PickupRig.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

void PickupFlight::moveFollowLuoiCau() {
  if (!OnHook()) return;
  World& world = engine().world();
  const DayCauScript* line = FindLine(world);
  if (!line || line->typeAction != TypeAction::KeoCau) return;
  const GameObject* hook = FindHookObject(world);
  if (!hook) return;
  transform().SetPosition(hook->transform().position());
}

void PickupFlight::setUpStartMoveGio() {
  World& world = engine().world();
  const GameObject* hook = FindHookObject(world);
  const GameObject* basket = world.Find(names::kBasket);
  if (!hook || !basket) return;
  SetUpArc(hook->transform().position(), basket->transform().position(), kRise, kStep,
           &engine().log());
  transform().SetPosition(point1);
}

void PickupFlight::moveGioCa() {
  // Still in the sea: no flight to start or run, so nothing to look up.
  if (!OnHook() && !InFlight()) return;
  World& world = engine().world();
  const DayCauScript* line = FindLine(world);
  if (!line) return;
  if (line->typeAction == TypeAction::Nghi) {
    ThuyenScript* boat = FindBoat(world);
    if (!boat) return;
    if (MayStartFlight(*boat)) {
      // Leaving the hook state makes the default start rule fail from now on, so the arc isn't set
      // up again on each idle frame.
      EnterFlight();
      boat->ableMove = false;
      setUpStartMoveGio();
    }
  }
  // Not an else: the frame that starts a flight also takes its first step.
  if (!InFlight()) return;
  if (Advance(transform(), kShrink)) return;
  Arrive();
}

void PickupFlight::Arrive() {
  if (!ArrivalEffect()) return;
  World& world = engine().world();
  world.Destroy(gameObject());
  ThuyenScript* boat = FindBoat(world);
  if (!boat) return;
  boat->ableMove = true;
  if (SoundEffectsHelper::Instance) ArrivalSound(*SoundEffectsHelper::Instance);
}

}  // namespace gm
