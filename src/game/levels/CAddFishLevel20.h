#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 20. 5 slots; two clams; pickups: clock; the wild duck; slot 1's fish at
// scale 2. Slot 4 releases big fish while more than 1 kinds are locked; slot 5 releases big fish
// while any kind is locked.
class CAddFishLevel20 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel20";
  static constexpr LevelShape kShape =
      WithBigFish(WithBigFish(LevelShape{.fishSlots = 5,
                                         .slot1Scale = 2,
                                         .clams = true,
                                         .pickups = {.clock = true},
                                         .duck = true},
                              4, 1),
                  5, 0);
  static void Describe(TypeBuilder<CAddFishLevel20>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel20() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
