#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 25. 10 slots; pickups: clock, speed-up, slow-down, bomb; the wild duck.
// Slot 7 releases big fish while more than 3 kinds are locked; slot 8 releases big fish while any
// kind is locked; slot 9 releases big fish while any kind is locked; slot 10 releases big fish
// while any kind is locked.
class CAddFishLevel25 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel25";
  static constexpr LevelShape kShape =
      WithBigFish(WithBigFish(WithBigFish(WithBigFish(LevelShape{.fishSlots = 10,
                                                                 .pickups = {.clock = true,
                                                                             .speedUp = true,
                                                                             .slowDown = true,
                                                                             .bomb = true},
                                                                 .duck = true},
                                                      7, 3),
                                          8, 0),
                              9, 0),
                  10, 0);
  static void Describe(TypeBuilder<CAddFishLevel25>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel25() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
