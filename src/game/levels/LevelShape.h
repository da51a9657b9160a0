#pragma once

#include <array>
#include <string_view>

namespace gm {

inline constexpr int kMaxFishSlots = 10;
// A slot without the big-fish rule leaves the flag as its template has it.
inline constexpr int kNoBigFish = -1;

// What sets one level's spawn script apart from the others. These are rules of the level,
// not tuning: the tuning (goal, templates, counts, intervals, speeds) is on the spawner.
struct LevelShape {
  int fishSlots = 0;
  // Local scale given to slot 1's fish; 1 leaves the template's own scale.
  float slot1Scale = 1;
  // Per slot: the fish is big while more than this many kinds are locked.
  std::array<int, kMaxFishSlots> bigFishAbove = {kNoBigFish, kNoBigFish, kNoBigFish, kNoBigFish,
                                                 kNoBigFish, kNoBigFish, kNoBigFish, kNoBigFish,
                                                 kNoBigFish, kNoBigFish};
  // Logged before every timed release, when not empty.
  std::string_view releaseLog;
};

// Slot k (1-based) of `shape` releases big fish while more than `above` kinds are locked.
constexpr LevelShape WithBigFish(LevelShape shape, int k, int above) {
  shape.bigFishAbove[k - 1] = above;
  return shape;
}

}  // namespace gm
