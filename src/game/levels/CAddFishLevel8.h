#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 8. 3 slots; pickups: clock, speed-up. Slot 3 releases big fish while any
// kind is locked.
class CAddFishLevel8 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel8";
  static constexpr LevelShape kShape =
      WithBigFish(LevelShape{.fishSlots = 3, .pickups = {.clock = true, .speedUp = true}}, 3, 0);
  static void Describe(TypeBuilder<CAddFishLevel8>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel8() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
