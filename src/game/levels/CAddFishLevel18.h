#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 18. 5 slots; pickups: speed-up, slow-down; the wild duck; slot 1's fish at
// scale 0.8. Slot 4 releases big fish while more than 1 kinds are locked; slot 5 releases big fish
// while any kind is locked.
class CAddFishLevel18 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel18";
  static constexpr LevelShape kShape =
      WithBigFish(WithBigFish(LevelShape{.fishSlots = 5,
                                         .slot1Scale = 0.8f,
                                         .pickups = {.speedUp = true, .slowDown = true},
                                         .duck = true},
                              4, 1),
                  5, 0);
  static void Describe(TypeBuilder<CAddFishLevel18>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel18() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
