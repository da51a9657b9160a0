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

// What every level's spawn script does: on start it hands the goal to the level play object and
// takes the spawn bounds from the game manager; when its spawner's start flag rises it starts
// one timed routine per fish slot. Each level is a subclass with its own shape.
class LevelSpawnScript : public Component {
 public:
  std::int32_t score = 0;
  std::array<FishSlot, kMaxFishSlots> fishSlots;

  void Start() override;
  void Update() override;

  void startAdd();
  // Releases one fish of slot k (1-based).
  void addFish(int k);

  const LevelShape& shape() const { return shape_; }

  template <int K>
  void addFishOf() {
    addFish(K);
  }
  template <int K>
  Routine DoOf() {
    return DoFish(K);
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
  void CheckSlots() const;
  void CheckSlot(int k) const;
  std::string Where() const;
};

// The routine of slot k (1-based): "Do" for the first, then "Do2" ... "Do10".
std::string_view FishSlotRoutineName(int k);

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

// The table of a level's spawn script: its goal, the fields and operations of its slots.
template <class T>
void DescribeLevelSpawnScript(TypeBuilder<T>& t) {
  static_assert(T::kShape.fishSlots >= 1 && T::kShape.fishSlots <= kMaxFishSlots);
  t.field("score", &LevelSpawnScript::score)
      .method("startAdd", static_cast<void (T::*)()>(&LevelSpawnScript::startAdd));
  level_spawn_detail::DescribeSlots(t, std::make_index_sequence<T::kShape.fishSlots>{});
}

}  // namespace gm
