#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 14. 3 slots; two clams; pickups: clock, speed-up; the wild duck. Slot 3
// releases big fish while any kind is locked.
class CAddFishLevel14 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel14";
  static constexpr LevelShape kShape = WithBigFish(
      LevelShape{
          .fishSlots = 3, .clams = true, .pickups = {.clock = true, .speedUp = true}, .duck = true},
      3, 0);
  static void Describe(TypeBuilder<CAddFishLevel14>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel14() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
