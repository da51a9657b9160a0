#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 12. 3 slots; a golden fish; pickups: speed-up. Slot 3 releases big fish
// while any kind is locked.
class CAddFishLevel12 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel12";
  static constexpr LevelShape kShape = WithBigFish(
      LevelShape{.fishSlots = 3, .goldenFish = true, .pickups = {.speedUp = true}}, 3, 0);
  static void Describe(TypeBuilder<CAddFishLevel12>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel12() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
