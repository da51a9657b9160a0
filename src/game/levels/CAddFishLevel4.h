#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 4. Three slots; slot 3 releases big fish while any kind is locked.
class CAddFishLevel4 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel4";
  static constexpr LevelShape kShape = WithBigFish(LevelShape{.fishSlots = 3}, 3, 0);
  static void Describe(TypeBuilder<CAddFishLevel4>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel4() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
