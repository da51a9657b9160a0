#pragma once

#include <string_view>

#include "game/levels/LevelSpawnScript.h"

namespace gm {

// Spawn script of level 23. 7 slots; two clams; pickups: speed-up, slow-down, bomb; the wild duck;
// slot 1's fish at scale 0.8. Slot 6 releases big fish while more than 1 kinds are locked; slot 7
// releases big fish while any kind is locked.
class CAddFishLevel23 : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "CAddFishLevel23";
  static constexpr LevelShape kShape = WithBigFish(
      WithBigFish(LevelShape{.fishSlots = 7,
                             .slot1Scale = 0.8f,
                             .clams = true,
                             .pickups = {.speedUp = true, .slowDown = true, .bomb = true},
                             .duck = true},
                  6, 1),
      7, 0);
  static void Describe(TypeBuilder<CAddFishLevel23>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel23() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
