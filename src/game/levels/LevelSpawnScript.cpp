#include "game/levels/LevelSpawnScript.h"

#include <cmath>

#include "engine/data/data_error.h"
#include "engine/engine.h"
#include "game/core/CGameManager.h"
#include "game/levels/FishsHelp.h"
#include "game/levels/GamePlayScript.h"
#include "game/sealife/CFishScript.h"

namespace gm {

namespace {
constexpr std::array<std::string_view, kMaxFishSlots> kRoutineNames = {
    "Do", "Do2", "Do3", "Do4", "Do5", "Do6", "Do7", "Do8", "Do9", "Do10"};
constexpr float kSeaLifeZ = -1;
}  // namespace

std::string_view FishSlotRoutineName(int k) { return kRoutineNames[k - 1]; }

void LevelSpawnScript::Start() {
  fishsHelp_ = gameObject().GetComponent<FishsHelp>();
  CheckSlots();
  if (GameObject* play = engine().world().Find("GamePlay")) {
    if (auto* gamePlay = play->GetComponent<GamePlayScript>()) gamePlay->scoreMax = score;
  }
  if (const CGameManager* manager = CGameManager::Instance) {
    maxX = manager->maxX;
    minX = manager->minX;
    maxY = manager->maxY;
    minY = manager->minY;
  }
}

// Faults in the spawner's data stop the level at once, naming what is wrong, rather than
// leaving a slot that silently never releases.
void LevelSpawnScript::CheckSlots() const {
  if (!fishsHelp_) throw DataError(fmt::format("{}: the spawner has no FishsHelp", Where()));
  for (int k = 1; k <= shape_.fishSlots; ++k) CheckSlot(k);
}

void LevelSpawnScript::CheckSlot(int k) const {
  const FishSlot& slot = fishSlots[k - 1];
  if (!slot.prefab) throw DataError(fmt::format("{}.fish{}Prefab: no template", Where(), k));
  if (slot.speeds.size() < 2) {
    throw DataError(fmt::format("{}.speedsFish{}: needs two numbers (speed, speed change), got {}",
                                Where(), k, slot.speeds.size()));
  }
}

std::string LevelSpawnScript::Where() const {
  return fmt::format("scene \"{}\", object \"{}\", {}", engine().sceneName(),
                     engine().world().PathOf(gameObject()), type().name);
}

void LevelSpawnScript::Update() {
  if (!fishsHelp_ || !fishsHelp_->isStartAddFish) return;
  startAdd();
  fishsHelp_->isStartAddFish = false;
}

void LevelSpawnScript::startAdd() {
  for (int k = 1; k <= shape_.fishSlots; ++k) StartRoutine(FishSlotRoutineName(k), DoFish(k));
}

Routine LevelSpawnScript::DoFish(int k) {
  const std::string_view name = FishSlotRoutineName(k);
  const FishSlot& slot = fishSlots[k - 1];
  for (;;) {
    if (!shape_.releaseLog.empty()) engine().log().Line(shape_.releaseLog);
    addFish(k);
    if (slot.number <= 0) {
      // Ends every routine of this slot, a second start's included.
      StopRoutine(name);
      co_return;
    }
    co_await WaitSeconds{static_cast<float>(slot.timeAdd)};
  }
}

void LevelSpawnScript::addFish(int k) {
  CheckSlot(k);
  FishSlot& slot = fishSlots[k - 1];
  Random& random = engine().random();
  const int side = random.Range(0, 2);
  const auto depth = static_cast<float>(
      random.Range(static_cast<int>(std::trunc(minY)), static_cast<int>(std::trunc(maxY))));
  const float x = side == 0 ? minX : maxX;
  GameObject& fish = engine().Instantiate(*slot.prefab.tmpl, Vec3(x, depth, kSeaLifeZ));
  auto* script = fish.GetComponent<CFishScript>();
  if (!script) {
    engine().world().DestroyImmediate(fish);
    throw DataError(fmt::format("{}: a fish template needs a CFishScript (fish{}Prefab of {})",
                                slot.prefab.tmpl->file.string(), k, type().name));
  }
  if (k == 1 && shape_.slot1Scale != 1) {
    fish.transform().SetLocalScale(Vec3(shape_.slot1Scale, shape_.slot1Scale, shape_.slot1Scale));
  }
  fish.SetName(fmt::format("100{}", k));
  script->speedMin = slot.speeds[0];
  script->speed = slot.speeds[0];
  script->speedChange = slot.speeds[1];
  const int above = shape_.bigFishAbove[k - 1];
  if (above != kNoBigFish && fishsHelp_ &&
      fishsHelp_->arrayFishNotAbles.size() > static_cast<std::size_t>(above)) {
    script->isBigFish = true;
  }
  --slot.number;
}

}  // namespace gm
