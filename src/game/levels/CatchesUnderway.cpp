/*
 * Tells whether a cast or its catch is still in progress by looking at the scene's objects at the
 * moment of the call; nothing is remembered between calls. CastUnderway asks the line first and
 * then CatchesUnderway, which goes from the hook's waiting fish through four pickup kinds to the
 * tagged fish and stops at the first hit.
 */
#include "game/levels/CatchesUnderway.h"

#include "engine/engine.h"
#include "game/core/SceneNames.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "game/sealife/CFishScript.h"
#include "game/sealife/CItemSpeed.h"
#include "game/sealife/CNgocNew.h"
#include "game/sealife/CSaoBien.h"
#include "game/sealife/ClockScript.h"

namespace gm {

namespace {
// A pickup of this kind that rides on the hook or flies to the basket.
template <class T>
bool PickupCaught(const World& world, const TypeRegistry& types) {
  for (Component* c : world.FindComponentsOfType(types.Of<T>())) {
    const auto action = static_cast<const T*>(c)->action;
    // The enumerators are named through the field's own type, so T may have any action enum that
    // contains these two names.
    if (action == decltype(action)::moveLuoiCau || action == decltype(action)::moveGioCa) {
      return true;
    }
  }
  return false;
}
}  // namespace

bool CatchesUnderway(Engine& engine) {
  World& world = engine.world();
  const TypeRegistry& types = engine.types();
  // Fish let go at the surface one by one are hidden until their turn.
  if (const LuoiCauScript* hook = FindHook(world); hook && !hook->listFishCanCau.empty()) {
    return true;
  }
  if (PickupCaught<ClockScript>(world, types) || PickupCaught<CItemSpeed>(world, types) ||
      PickupCaught<CNgocNew>(world, types) || PickupCaught<CSaoBien>(world, types)) {
    return true;
  }
  for (GameObject* f : world.FindAllWithTag(names::kFishTag)) {
    const auto* fish = f->GetComponent<CFishScript>();
    // A tagged object without a CFishScript is passed over.
    if (fish && (fish->fishAction == EnumFishAction::CanCau ||
                 fish->fishAction == EnumFishAction::NhayVaoGio)) {
      return true;
    }
  }
  return false;
}

bool CastUnderway(Engine& engine) {
  const DayCauScript* line = FindLine(engine.world());
  // With no line in the scene, the catches alone decide.
  if (line && line->typeAction != TypeAction::Nghi) return true;
  return CatchesUnderway(engine);
}

}  // namespace gm
