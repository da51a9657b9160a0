#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 17. 5 slots; two clams; pickups: clock, speed-up, slow-down; the wild duck;
// slot 1's fish at scale 0.8. Slot 4 releases big fish while more than 1 kinds are locked; slot 5
// releases big fish while any kind is locked.
class CAddFishLevel17 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel17";
  static constexpr LevelShape kShape = WithBigFish(
      WithBigFish(LevelShape{.fishSlots = 5,
                             .slot1Scale = 0.8f,
                             .clams = true,
                             .pickups = {.clock = true, .speedUp = true, .slowDown = true},
                             .duck = true},
                  4, 1),
      5, 0);
  static void Describe(TypeBuilder<CAddFishLevel17>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel17() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
