#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 2. Three slots; every timed release is logged.
class CAddFishLevel2 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel2";
  static constexpr LevelShape kShape = LevelShape{.fishSlots = 3, .releaseLog = "hai giay"};
  static void Describe(TypeBuilder<CAddFishLevel2>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel2() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
