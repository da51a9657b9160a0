#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 11. 3 slots; two clams; pickups: clock, speed-up, slow-down. Slot 3
// releases big fish while any kind is locked.
class CAddFishLevel11 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel11";
  static constexpr LevelShape kShape =
      WithBigFish(LevelShape{.fishSlots = 3,
                             .clams = true,
                             .pickups = {.clock = true, .speedUp = true, .slowDown = true}},
                  3, 0);
  static void Describe(TypeBuilder<CAddFishLevel11>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel11() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
