#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 7. 3 slots; pickups: clock. Slot 3 releases big fish while any kind is
// locked.
class CAddFishLevel7 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel7";
  static constexpr LevelShape kShape =
      WithBigFish(LevelShape{.fishSlots = 3, .pickups = {.clock = true}}, 3, 0);
  static void Describe(TypeBuilder<CAddFishLevel7>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel7() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
