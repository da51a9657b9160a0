#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 24. 7 slots; pickups: clock, speed-up, slow-down, bomb; the wild duck; slot
// 1's fish at scale 0.8. Slot 6 releases big fish while more than 1 kinds are locked; slot 7
// releases big fish while any kind is locked.
class CAddFishLevel24 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel24";
  static constexpr LevelShape kShape = WithBigFish(
      WithBigFish(
          LevelShape{.fishSlots = 7,
                     .slot1Scale = 0.8f,
                     .pickups = {.clock = true, .speedUp = true, .slowDown = true, .bomb = true},
                     .duck = true},
          6, 1),
      7, 0);
  static void Describe(TypeBuilder<CAddFishLevel24>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel24() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
