#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 10. 3 slots; two clams; pickups: clock, speed-up. Slot 3 releases big fish
// while any kind is locked.
class CAddFishLevel10 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel10";
  static constexpr LevelShape kShape = WithBigFish(
      LevelShape{.fishSlots = 3, .clams = true, .pickups = {.clock = true, .speedUp = true}}, 3, 0);
  static void Describe(TypeBuilder<CAddFishLevel10>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel10() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
