/*
 * Holds two helpers for the pickups: one reverses a dropping hook, the other turns an offset by
 * the object's rotation before moving it.
 */
#include "game/sealife/PickupRig.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/SceneNames.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"

namespace gm::pickup_rig {

void TurnDroppingHook(World& world, GameObject& hook) {
  DayCauScript* line = FindLine(world);
  LuoiCauScript* script = hook.GetComponent<LuoiCauScript>();
  if (!line || !script || line->typeAction != TypeAction::ThaCau) return;
  line->typeAction = TypeAction::KeoCau;
  // Flipped, not set, so a second flip would send the hook down again; KeoCau above prevents that.
  script->velocity = -script->velocity;
}

void MoveAlongOwnAxes(Transform& t, const Vec3& delta) { t.Translate(t.rotation() * delta); }

}  // namespace gm::pickup_rig
