/*
 * Checks a level's spawn data and turns it into timed releases of fish and pickups. Start keeps
 * the FishsHelp and the spawn bounds, and Update waits for that helper's flag before startAdd
 * launches the routines. Each routine calls its matching add method, which creates an object from
 * the slot's template and places it. Fish routines share the countdown stored in their slot and
 * stop at zero, while pickup routines loop without a count. Faulty data raises DataError, at load
 * through CheckData and again when the values are used.
 */
#include "game/levels/LevelSpawnScript.h"

#include <fmt/ranges.h>

#include <cmath>

#include "engine/data/data_error.h"
#include "engine/engine.h"
#include "game/core/CGameManager.h"
#include "game/core/SceneNames.h"
#include "game/levels/FishsHelp.h"
#include "game/levels/GamePlayScript.h"
#include "game/levels/LevelCount.h"
#include "game/sealife/CAddSaoBien.h"
#include "game/sealife/CFishScript.h"

namespace gm {

namespace {
// Indexed by slot number minus one. The same names register the routines on the type, start them
// and stop them, so they must agree everywhere.
constexpr std::array<std::string_view, kMaxFishSlots> kRoutineNames = {
    "Do", "Do2", "Do3", "Do4", "Do5", "Do6", "Do7", "Do8", "Do9", "Do10"};
// This table and the two after it are indexed by the PickupKind value, so their order must follow
// the enum.
constexpr std::array<std::string_view, kPickupKinds> kPickupRoutineNames = {
    "DoAddItemClock", "DoAddItemSpeed", "DoAddItemGiamToc", "DoAddItemBom"};
constexpr std::array<std::string_view, kPickupKinds> kPickupFields = {
    "itemClockPrefab", "itemSpeedUpPrefab", "itemGiamTocPrefab", "itemBom"};
constexpr std::array<std::string_view, kPickupKinds> kPickupIntervalFields = {
    "timeAddItemClock", "timeAddItemSpeedUp", "timeAddGiamToc", "timeAddBom"};
// Fish, golden fish and pickups share this z; the clams carry their own.
constexpr float kSeaLifeZ = -1;
// Clocks and slow-downs come in from the left, bombs from the right, speed-ups rise from
// below the boat.
constexpr float kLeftEntryX = -20;
constexpr float kRightEntryX = 20;
constexpr int kSpeedUpMinX = -10;
constexpr int kSpeedUpMaxX = 10;
constexpr float kSpeedUpY = -6;
// The two clams sit on either side, just under the surface, behind the fish.
constexpr Vec3 kClamPlaces[] = {{-8, -2.8f, -3}, {8, -2.8f, -3}};

bool Uses(const LevelPickups& p, PickupKind kind) {
  switch (kind) {
    case PickupKind::kClock:
      return p.clock;
    case PickupKind::kSpeedUp:
      return p.speedUp;
    case PickupKind::kSlowDown:
      return p.slowDown;
    case PickupKind::kBomb:
      return p.bomb;
  }
  return false;
}

// The data checks and the routine starts both walk this order, so with several faulty pickups the
// clock's fault is the one reported.
constexpr PickupKind kPickupOrder[] = {PickupKind::kClock, PickupKind::kSpeedUp,
                                       PickupKind::kSlowDown, PickupKind::kBomb};
}  // namespace

// k runs from 1 to kMaxFishSlots.
std::string_view FishSlotRoutineName(int k) { return kRoutineNames[k - 1]; }
std::string_view PickupRoutineName(PickupKind kind) {
  return kPickupRoutineNames[static_cast<std::size_t>(kind)];
}

// Looks the helper up afresh because fishsHelp_ is only filled by Start. The empty prefix leaves
// just the field name in the message.
void LevelSpawnScript::CheckData() const {
  CheckSlots("", gameObject().GetComponent<FishsHelp>());
  CheckFeatures("");
}

void LevelSpawnScript::Start() {
  fishsHelp_ = gameObject().GetComponent<FishsHelp>();
  // Checked again: the driver may have changed the values since the level was loaded.
  CheckSlots(Where() + ".", fishsHelp_);
  CheckFeatures(Where() + ".");
  // CheckFeatures has already thrown if a level with a duck has no duck object, so the pointer is
  // set here.
  if (shape_.duck) vitTroi->SetActive(true);
  if (GamePlayScript* gamePlay = FindGamePlay(engine().world())) {
    gamePlay->scoreMax = score;
    // The start panel already shows the goal over the sea.
    gamePlay->ShowTexts();
  }
  // With no manager the bounds stay at 0.
  if (const CGameManager* manager = CGameManager::Instance) {
    maxX = manager->maxX;
    minX = manager->minX;
    maxY = manager->maxY;
    minY = manager->minY;
  }
  // Must follow the manager's values, since it replaces only the vertical pair: depths of -9 and
  // -4 give minY -9 and maxY -4, and the side edges stay the manager's.
  if (!depths.empty()) {
    minY = depths[0];
    maxY = depths[1];
  }
}

// Faults in the spawner's data stop the level at once, naming what is wrong, rather than
// leaving a slot that silently never releases.
void LevelSpawnScript::CheckSlots(const std::string& at, const FishsHelp* fishsHelp) const {
  if (!fishsHelp) throw DataError(fmt::format("{}the spawner has no FishsHelp", at));
  for (int k = 1; k <= shape_.fishSlots; ++k) {
    CheckFishSlot(at, fishSlots[k - 1], fmt::format("fish{}Prefab", k),
                  fmt::format("speedsFish{}", k));
  }
}

// Release reads speeds[0] and speeds[1] without a check of its own, so this has to pass first.
// Extra numbers are accepted and ignored.
void LevelSpawnScript::CheckFishSlot(const std::string& at, const FishSlot& slot,
                                     std::string_view prefabField,
                                     std::string_view speedsField) const {
  if (!slot.prefab) throw DataError(fmt::format("{}{}: no template", at, prefabField));
  if (slot.speeds.size() < 2) {
    throw DataError(fmt::format("{}{}: needs two numbers (speed, speed change), got {}", at,
                                speedsField, slot.speeds.size()));
  }
}

void LevelSpawnScript::CheckFeatures(const std::string& at) const {
  if (shape_.goldenFish) CheckFishSlot(at, caVang, "caVangPrefab", "speedsCaVang");
  if (shape_.clams && !traiPrefab) {
    throw DataError(fmt::format("{}traiPrefab: no template", at));
  }
  for (const PickupKind kind : kPickupOrder) {
    if (!Uses(shape_.pickups, kind)) continue;
    const auto i = static_cast<std::size_t>(kind);
    if (!pickups[i].prefab) {
      throw DataError(fmt::format("{}{}: no template", at, kPickupFields[i]));
    }
    // A pickup timer never runs out: without a pause it would release one every frame.
    if (pickups[i].timeAdd < 1) {
      throw DataError(fmt::format("{}{}: needs at least 1 second, got {}", at,
                                  kPickupIntervalFields[i], pickups[i].timeAdd));
    }
  }
  if (shape_.duck && !vitTroi) throw DataError(fmt::format("{}vitTroi: no duck object", at));
  // An empty list is valid and keeps the manager's band. The negated comparison also refuses equal
  // depths and NaN: -9, -4 passes, while -4, -9 does not.
  if (!depths.empty() && (depths.size() != 2 || !(depths[0] < depths[1]))) {
    throw DataError(fmt::format("{}depths: needs two depths, the deeper first, got [{}]", at,
                                fmt::join(depths, ", ")));
  }
}

std::string LevelSpawnScript::Where() const {
  return fmt::format("scene \"{}\", object \"{}\", {}", engine().sceneName(),
                     engine().world().PathOf(gameObject()), type().name);
}

void LevelSpawnScript::Update() {
  // The flag is lowered only after startAdd returns, so each raise starts one set of routines; if
  // startAdd throws, the flag stays up.
  if (!fishsHelp_ || !fishsHelp_->isStartAddFish) return;
  startAdd();
  fishsHelp_->isStartAddFish = false;
}

void LevelSpawnScript::startAdd() {
  LetStarfishIn();
  if (shape_.clams) addTrai();
  for (int k = 1; k <= shape_.fishSlots; ++k) StartRoutine(FishSlotRoutineName(k), DoFish(k));
  if (shape_.goldenFish) StartRoutine("DoCaVang", DoCaVang());
  for (const PickupKind kind : kPickupOrder) {
    if (Uses(shape_.pickups, kind)) StartRoutine(PickupRoutineName(kind), DoPickup(kind));
  }
}

// A starfish is worth a fish of the level's first slot: one more catch of the level's own
// size, never a shortcut to its goal.
void LevelSpawnScript::LetStarfishIn() {
  auto* starfish = engine().world().FindObjectOfType<CAddSaoBien>();
  if (!starfish) return;
  // Reads the worth from the template's JSON, so no fish has to be created to learn it. It stays 0
  // when there is no CFishScript entry or that entry has no score.
  const Json& root = fishSlots[0].prefab.tmpl->root;
  std::int32_t worth = 0;
  if (const auto it = root.find("components"); it != root.end() && it->is_array()) {
    for (const Json& c : *it) {
      if (c.is_object() && c.value("type", "") == CFishScript::kTypeName)
        worth = c.value("score", 0);
    }
  }
  starfish->Begin(ReadLevelNow(engine().store()), worth);
}

// Releases first and tests the count afterwards. With number 3 and timeAdd 5, fish come at the
// start and after each of two 5-second waits; the third brings number to 0 and ends the routine. A
// slot that starts at 0 still releases one fish. The slot is held by reference, so a second
// routine on it draws from the same count.
Routine LevelSpawnScript::DoFish(int k) {
  const std::string_view name = FishSlotRoutineName(k);
  const FishSlot& slot = fishSlots[k - 1];
  for (;;) {
    if (!shape_.releaseLog.empty()) engine().log().Debug(shape_.releaseLog);
    addFish(k);
    if (slot.number <= 0) {
      // Ends every routine of this slot, a second start's included.
      StopRoutine(name);
      co_return;
    }
    co_await WaitSeconds{static_cast<float>(slot.timeAdd)};
  }
}

// Follows the same release-then-test order as DoFish, on the golden fish's own count.
Routine LevelSpawnScript::DoCaVang() {
  for (;;) {
    addCaVang();
    if (caVang.number <= 0) {
      StopRoutine("DoCaVang");
      co_return;
    }
    co_await WaitSeconds{static_cast<float>(caVang.timeAdd)};
  }
}

// Nothing here counts down, so the loop runs until the routine is stopped from outside.
Routine LevelSpawnScript::DoPickup(PickupKind kind) {
  const PickupSlot& slot = pickups[static_cast<std::size_t>(kind)];
  for (;;) {
    addPickup(kind);
    co_await WaitSeconds{static_cast<float>(slot.timeAdd)};
  }
}

// Truncation goes toward zero, so negative bounds move up: -7.5 and -3.2 become -7 and -3. A
// `below` of 1 then lowers the first to -8. The drawn depth is a whole number.
int LevelSpawnScript::DrawDepth(int below) const {
  return engine().random().Range(static_cast<int>(std::trunc(minY)) - below,
                                 static_cast<int>(std::trunc(maxY)));
}

GameObject& LevelSpawnScript::Release(FishSlot& slot, std::string_view field, const float* depth) {
  Random& random = engine().random();
  const int side = random.Range(0, 2);
  // A pointer rather than a plain number lets a fixed depth of 0 be told apart from no fixed
  // depth.
  const float y = depth ? *depth : static_cast<float>(DrawDepth(0));
  const float x = side == 0 ? minX : maxX;
  GameObject& fish = engine().Instantiate(*slot.prefab.tmpl, Vec3(x, y, kSeaLifeZ));
  auto* script = fish.GetComponent<CFishScript>();
  if (!script) {
    // The object already exists in the world, so it is removed before the throw rather than left
    // swimming without its speeds.
    engine().world().DestroyImmediate(fish);
    throw DataError(fmt::format("{}: a fish template needs a CFishScript ({} of {})",
                                slot.prefab.tmpl->file.string(), field, type().name));
  }
  script->speedMin = slot.speeds[0];
  script->speed = slot.speeds[0];
  script->speedChange = slot.speeds[1];
  // Counted only once the fish is fully set up, so a failed release does not use up the slot.
  --slot.number;
  return fish;
}

void LevelSpawnScript::addFish(int k) {
  // Repeated on every release because this method can also be called by name, outside the
  // routines.
  CheckFishSlot(Where() + ".", fishSlots[k - 1], fmt::format("fish{}Prefab", k),
                fmt::format("speedsFish{}", k));
  const float scale = k == 1 ? shape_.slot1Scale : 1;
  GameObject& fish = Release(fishSlots[k - 1], fmt::format("fish{}Prefab", k), nullptr);
  if (scale != 1) fish.transform().SetLocalScale(Vec3(scale, scale, scale));
  fish.SetName(fmt::format("100{}", k));
  const int above = shape_.bigFishAbove[k - 1];
  // With `above` at 2, the fish is big once three or more kinds are locked. The flag is only ever
  // raised here; otherwise the template's value stands. Release has already proved that the
  // CFishScript exists.
  if (above != kNoBigFish && fishsHelp_ &&
      fishsHelp_->arrayFishNotAbles.size() > static_cast<std::size_t>(above)) {
    fish.GetComponent<CFishScript>()->isBigFish = true;
  }
}

void LevelSpawnScript::addCaVang() {
  CheckFishSlot(Where() + ".", caVang, "caVangPrefab", "speedsCaVang");
  // The local outlives the Release call, which is the only place the pointer is read.
  const float fixedDepth = shape_.goldenDepth;
  GameObject& fish =
      Release(caVang, "caVangPrefab", shape_.goldenFixedDepth ? &fixedDepth : nullptr);
  fish.SetName("cavang");
}

void LevelSpawnScript::addTrai() {
  if (!traiPrefab) throw DataError(fmt::format("{}.traiPrefab: no template", Where()));
  for (const Vec3& at : kClamPlaces) engine().Instantiate(*traiPrefab.tmpl, at);
}

void LevelSpawnScript::addPickup(PickupKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  const PickupSlot& slot = pickups[i];
  if (!slot.prefab) throw DataError(fmt::format("{}.{}: no template", Where(), kPickupFields[i]));
  // Each case below fills in x and y; only z is common to all kinds.
  Vec3 at(0, 0, kSeaLifeZ);
  switch (kind) {
    case PickupKind::kClock:
    case PickupKind::kSlowDown:
      at.x = kLeftEntryX;
      at.y = static_cast<float>(DrawDepth(0));
      break;
    case PickupKind::kSpeedUp:
      at.x = static_cast<float>(engine().random().Range(kSpeedUpMinX, kSpeedUpMaxX));
      at.y = kSpeedUpY;
      break;
    case PickupKind::kBomb:
      at.x = kRightEntryX;
      // Bombs reach one unit deeper than the other pickups.
      at.y = static_cast<float>(DrawDepth(1));
      break;
  }
  engine().Instantiate(*slot.prefab.tmpl, at);
}

}  // namespace gm
