/*
 * Finds the rig's scripts by object name and holds the two motions that pickups share. Nothing is
 * cached: each lookup searches the world again and gives null when the object or its component is
 * absent.
 */
#include "game/sealife/PickupRig.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/levels/GamePlayScript.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "game/rig/ThuyenScript.h"

namespace gm::pickup_rig {

namespace {
template <class T>
T* On(World& world, std::string_view name) {
  GameObject* object = world.Find(name);
  return object ? object->GetComponent<T>() : nullptr;
}
}  // namespace

DayCauScript* Line(World& world) { return On<DayCauScript>(world, kLine); }
LuoiCauScript* Hook(World& world) { return On<LuoiCauScript>(world, kHook); }
ThuyenScript* Boat(World& world) { return On<ThuyenScript>(world, kBoat); }
GamePlayScript* GamePlay(World& world) { return On<GamePlayScript>(world, kGamePlay); }

void TurnDroppingHook(World& world, GameObject& hook) {
  DayCauScript* line = Line(world);
  LuoiCauScript* script = hook.GetComponent<LuoiCauScript>();
  // Only a dropping hook is turned. A second touch finds the line already in KeoCau and returns,
  // so the velocity is not flipped back down.
  if (!line || !script || line->typeAction != TypeAction::ThaCau) return;
  line->typeAction = TypeAction::KeoCau;
  script->velocity = -script->velocity;
}

// Turns the step by the object's rotation first: for one rotated 90 degrees about z, a delta of
// (0.1, 0, 0) becomes (0, 0.1, 0).
void MoveAlongOwnAxes(Transform& t, const Vec3& delta) { t.Translate(t.rotation() * delta); }

}  // namespace gm::pickup_rig
