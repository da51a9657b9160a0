#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 9. 3 slots; two clams; pickups: clock, speed-up. Slot 3 releases big fish
// while any kind is locked.
class CAddFishLevel9 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel9";
  static constexpr LevelShape kShape = WithBigFish(
      LevelShape{.fishSlots = 3, .clams = true, .pickups = {.clock = true, .speedUp = true}}, 3, 0);
  static void Describe(TypeBuilder<CAddFishLevel9>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel9() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
