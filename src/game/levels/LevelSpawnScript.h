#pragma once

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/time/routine.h"
#include "game/core/SeaTime.h"
#include "game/levels/LevelShape.h"

namespace gm {

class FishsHelp;

// One fish slot of a level: what it releases, how many, how often and how fast.
struct FishSlot {
  TemplateRef prefab;
  std::int32_t number = 0;
  std::int32_t timeAdd = 0;
  // Element 0 is the fish's lowest speed, element 1 the width of its random extra.
  std::vector<float> speeds;
};

// A pickup the level releases on its own timer: its template and its interval in seconds.
struct PickupSlot {
  TemplateRef prefab;
  std::int32_t timeAdd = 0;
};

enum class PickupKind { kClock, kSpeedUp, kSlowDown, kBomb };
inline constexpr int kPickupKinds = 4;

// What every level's spawn script does: on start it lets the duck loose (where the level has
// one), hands the goal to the level play object and takes the spawn bounds from the game
// manager; when its spawner's start flag rises it places the clams and starts one timed
// routine per fish slot, the golden fish and each pickup. Level N is CAddFishLevel<N>, with
// its shape from kLevelShapes.
class LevelSpawnScript : public Component {
 public:
  std::int32_t score = 0;
  std::array<FishSlot, kMaxFishSlots> fishSlots;
  FishSlot caVang;
  TemplateRef traiPrefab;
  // Clock, speed-up, slow-down, bomb.
  std::array<PickupSlot, kPickupKinds> pickups;
  GameObject* vitTroi = nullptr;
  // The band this level releases its fish and pickups in, deepest first, when it has one of
  // its own; empty takes the game manager's.
  std::vector<float> depths;

  void Start() override;
  void Update() override;

  void startAdd();
  // Releases one fish of slot k (1-based).
  void addFish(int k);
  void addCaVang();
  void addTrai();
  void addItemClock() { addPickup(PickupKind::kClock); }
  void addItemSpeedUp() { addPickup(PickupKind::kSpeedUp); }
  void addItemGiamToc() { addPickup(PickupKind::kSlowDown); }
  void addItemBom() { addPickup(PickupKind::kBomb); }
  void addPickup(PickupKind kind);
  Routine DoCaVang();
  Routine DoPickup(PickupKind kind);

  const LevelShape& shape() const { return shape_; }
  // The spawner's designer values, checked when its scene or template is read, so that a fault
  // in level 11 stops the load of the play scene rather than level 11 when it is reached.
  void CheckData() const;

  template <int K>
  void addFishOf() {
    addFish(K);
  }
  template <int K>
  Routine DoOf() {
    return DoFish(K);
  }
  template <PickupKind K>
  Routine DoPickupOf() {
    return DoPickup(K);
  }

 protected:
  explicit LevelSpawnScript(const LevelShape& shape) : shape_(shape) {}

 private:
  LevelShape shape_;
  FishsHelp* fishsHelp_ = nullptr;
  float maxX = 0;
  float minX = 0;
  float maxY = 0;
  float minY = 0;

  Routine DoFish(int k);
  void LetStarfishIn();
  // Releases one fish of `slot` at a side edge; the depth is drawn unless one is given.
  GameObject& Release(FishSlot& slot, std::string_view field, const float* depth);
  int DrawDepth(int below) const;
  // Each throws DataError naming the field after `at`.
  void CheckSlots(const std::string& at, const FishsHelp* fishsHelp) const;
  void CheckFishSlot(const std::string& at, const FishSlot& slot, std::string_view prefabField,
                     std::string_view speedsField) const;
  void CheckFeatures(const std::string& at) const;
  std::string Where() const;
};

// The routine of slot k (1-based): "Do" for the first, then "Do2" ... "Do10".
std::string_view FishSlotRoutineName(int k);
std::string_view PickupRoutineName(PickupKind kind);

namespace level_spawn_detail {
template <class T, int K>
void DescribeSlot(TypeBuilder<T>& t) {
  constexpr std::size_t i = K - 1;
  t.template property<TemplateRef>(
       fmt::format("fish{}Prefab", K), [](const T& s) { return s.fishSlots[i].prefab; },
       [](T& s, TemplateRef v) { s.fishSlots[i].prefab = v; })
      .template property<std::int32_t>(
          fmt::format("numberFish{}", K), [](const T& s) { return s.fishSlots[i].number; },
          [](T& s, std::int32_t v) { s.fishSlots[i].number = v; })
      .template property<std::int32_t>(
          fmt::format("timeAddFish{}", K), [](const T& s) { return s.fishSlots[i].timeAdd; },
          [](T& s, std::int32_t v) { s.fishSlots[i].timeAdd = v; })
      .template property<std::vector<float>>(
          fmt::format("speedsFish{}", K), [](const T& s) { return s.fishSlots[i].speeds; },
          [](T& s, std::vector<float> v) { s.fishSlots[i].speeds = std::move(v); })
      .method(fmt::format("addFish{}", K),
              static_cast<void (T::*)()>(&LevelSpawnScript::template addFishOf<K>))
      .method(std::string(FishSlotRoutineName(K)),
              static_cast<Routine (T::*)()>(&LevelSpawnScript::template DoOf<K>));
}

template <class T, std::size_t... I>
void DescribeSlots(TypeBuilder<T>& t, std::index_sequence<I...>) {
  (DescribeSlot<T, static_cast<int>(I) + 1>(t), ...);
}
}  // namespace level_spawn_detail

namespace level_spawn_detail {
template <class T>
void DescribeGoldenFish(TypeBuilder<T>& t) {
  t.template property<TemplateRef>(
       "caVangPrefab", [](const T& s) { return s.caVang.prefab; },
       [](T& s, TemplateRef v) { s.caVang.prefab = v; })
      .template property<std::int32_t>(
          "numberCaVang", [](const T& s) { return s.caVang.number; },
          [](T& s, std::int32_t v) { s.caVang.number = v; })
      .template property<std::int32_t>(
          "timeAddCaVang", [](const T& s) { return s.caVang.timeAdd; },
          [](T& s, std::int32_t v) { s.caVang.timeAdd = v; })
      .template property<std::vector<float>>(
          "speedsCaVang", [](const T& s) { return s.caVang.speeds; },
          [](T& s, std::vector<float> v) { s.caVang.speeds = std::move(v); })
      .method("addCaVang", static_cast<void (T::*)()>(&LevelSpawnScript::addCaVang))
      .method("DoCaVang", static_cast<Routine (T::*)()>(&LevelSpawnScript::DoCaVang));
}

template <class T, PickupKind K>
void DescribePickup(TypeBuilder<T>& t, std::string_view prefabField, std::string_view timeField,
                    std::string_view addMethod, void (LevelSpawnScript::*add)()) {
  constexpr auto i = static_cast<std::size_t>(K);
  t.template property<TemplateRef>(
       std::string(prefabField), [](const T& s) { return s.pickups[i].prefab; },
       [](T& s, TemplateRef v) { s.pickups[i].prefab = v; })
      .template property<std::int32_t>(
          std::string(timeField), [](const T& s) { return s.pickups[i].timeAdd; },
          [](T& s, std::int32_t v) { s.pickups[i].timeAdd = v; })
      .method(std::string(addMethod), static_cast<void (T::*)()>(add))
      .method(std::string(PickupRoutineName(K)),
              static_cast<Routine (T::*)()>(&LevelSpawnScript::template DoPickupOf<K>));
}
}  // namespace level_spawn_detail

// The table of a level's spawn script: its goal, the fields and operations of its slots, and
// those of the clams, golden fish, pickups and duck where the level has them.
template <class T>
void DescribeLevelSpawnScript(TypeBuilder<T>& t) {
  constexpr LevelShape shape = T::kShape;
  static_assert(shape.fishSlots >= 1 && shape.fishSlots <= kMaxFishSlots);
  t.checkData(&LevelSpawnScript::CheckData);
  t.field("score", &LevelSpawnScript::score)
      .field("depths", &LevelSpawnScript::depths)
      .method("startAdd", static_cast<void (T::*)()>(&LevelSpawnScript::startAdd))
      .lane(kSeaTime);
  level_spawn_detail::DescribeSlots(t, std::make_index_sequence<shape.fishSlots>{});
  if constexpr (shape.goldenFish) level_spawn_detail::DescribeGoldenFish(t);
  if constexpr (shape.clams) {
    t.field("traiPrefab", &LevelSpawnScript::traiPrefab)
        .method("addTrai", static_cast<void (T::*)()>(&LevelSpawnScript::addTrai));
  }
  using level_spawn_detail::DescribePickup;
  if constexpr (shape.pickups.clock) {
    DescribePickup<T, PickupKind::kClock>(t, "itemClockPrefab", "timeAddItemClock", "addItemClock",
                                          &LevelSpawnScript::addItemClock);
  }
  if constexpr (shape.pickups.speedUp) {
    DescribePickup<T, PickupKind::kSpeedUp>(t, "itemSpeedUpPrefab", "timeAddItemSpeedUp",
                                            "addItemSpeedUp", &LevelSpawnScript::addItemSpeedUp);
  }
  if constexpr (shape.pickups.slowDown) {
    DescribePickup<T, PickupKind::kSlowDown>(t, "itemGiamTocPrefab", "timeAddGiamToc",
                                             "addItemGiamToc", &LevelSpawnScript::addItemGiamToc);
  }
  if constexpr (shape.pickups.bomb) {
    DescribePickup<T, PickupKind::kBomb>(t, "itemBom", "timeAddBom", "addItemBom",
                                         &LevelSpawnScript::addItemBom);
  }
  if constexpr (shape.duck) t.field("vitTroi", &LevelSpawnScript::vitTroi);
}

}  // namespace gm
