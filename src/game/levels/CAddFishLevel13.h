#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 13. 3 slots; a golden fish that always comes in at depth -6; pickups:
// speed-up. Slot 3 releases big fish while any kind is locked.
class CAddFishLevel13 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel13";
  static constexpr LevelShape kShape = WithBigFish(LevelShape{.fishSlots = 3,
                                                              .goldenFish = true,
                                                              .goldenFixedDepth = true,
                                                              .goldenDepth = -6,
                                                              .pickups = {.speedUp = true}},
                                                   3, 0);
  static void Describe(TypeBuilder<CAddFishLevel13>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel13() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
