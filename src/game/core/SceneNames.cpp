/*
 * Looks up the play scene's objects by name or tag and fetches the script each one carries. The
 * lookups run afresh on each call and keep no pointer.
 */
#include "game/core/SceneNames.h"

#include <fmt/format.h>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/CGameManager.h"
#include "game/levels/GamePlayScript.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "game/rig/ThuyenScript.h"

namespace gm {

// Level 3 gives "AddLevel3", with no zero padding.
std::string names::LevelSpawner(int level) { return fmt::format("AddLevel{}", level); }

namespace {
template <class T>
T* On(GameObject* object) {
  // Passes a missing object on as null, so the script finders need no check of their own.
  return object ? object->GetComponent<T>() : nullptr;
}
}  // namespace

GameObject* FindHookObject(World& world) { return world.FindWithTag(names::kHookTag); }
LuoiCauScript* FindHook(World& world) { return On<LuoiCauScript>(FindHookObject(world)); }
GameObject* FindLineObject(World& world) { return world.Find(names::kLine); }
DayCauScript* FindLine(World& world) { return On<DayCauScript>(FindLineObject(world)); }
GameObject* FindGamePlayObject(World& world) { return world.Find(names::kGamePlay); }
GamePlayScript* FindGamePlay(World& world) { return On<GamePlayScript>(FindGamePlayObject(world)); }
ThuyenScript* FindBoat(World& world) { return On<ThuyenScript>(world.Find(names::kBoat)); }

void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Null counts as not shown, matching Show, which ignores it.
bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

bool Playing() {
  // Without a manager there is no game state to read, so the answer is false.
  return CGameManager::Instance && CGameManager::Instance->gameState == EnumStateGame::Play;
}

}  // namespace gm
