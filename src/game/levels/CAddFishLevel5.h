#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 5. Three slots; slot 3 releases big fish while any kind is locked.
class CAddFishLevel5 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel5";
  static constexpr LevelShape kShape = WithBigFish(LevelShape{.fishSlots = 3}, 3, 0);
  static void Describe(TypeBuilder<CAddFishLevel5>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel5() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
