#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 1. Two slots, nothing else.
class CAddFishLevel1 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel1";
  static constexpr LevelShape kShape = LevelShape{.fishSlots = 2};
  static void Describe(TypeBuilder<CAddFishLevel1>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel1() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
