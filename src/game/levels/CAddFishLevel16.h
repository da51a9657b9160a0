#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 16. 3 slots; two clams; pickups: clock, speed-up; the wild duck; slot 1's
// fish at scale 0.8. Slot 3 releases big fish while any kind is locked.
class CAddFishLevel16 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel16";
  static constexpr LevelShape kShape =
      WithBigFish(LevelShape{.fishSlots = 3,
                             .slot1Scale = 0.8f,
                             .clams = true,
                             .pickups = {.clock = true, .speedUp = true},
                             .duck = true},
                  3, 0);
  static void Describe(TypeBuilder<CAddFishLevel16>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel16() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
