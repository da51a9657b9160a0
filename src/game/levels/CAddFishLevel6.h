#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 6. 3 slots; pickups: speed-up. Slot 3 releases big fish while any kind is
// locked.
class CAddFishLevel6 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel6";
  static constexpr LevelShape kShape =
      WithBigFish(LevelShape{.fishSlots = 3, .pickups = {.speedUp = true}}, 3, 0);
  static void Describe(TypeBuilder<CAddFishLevel6>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel6() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
