/*
 * Sets up a plain level: three fish slots, no big-fish release and no pickups requested, with the
 * remaining LevelShape fields left at their defaults.
 */
#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 3. Three slots.
class CAddFishLevel3 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel3";
  static constexpr LevelShape kShape = LevelShape{.fishSlots = 3};
  static void Describe(TypeBuilder<CAddFishLevel3>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel3() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
