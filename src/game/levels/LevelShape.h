#pragma once

#include <array>
#include <string_view>

namespace gm {

inline constexpr int kMaxFishSlots = 10;
// A slot without the big-fish rule leaves the flag as its template has it.
inline constexpr int kNoBigFish = -1;

// The pickups a level releases, each on its own timer.
struct LevelPickups {
  bool clock = false;
  bool speedUp = false;
  bool slowDown = false;
  bool bomb = false;
};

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
  // Two clams on the sea floor, placed when spawning starts.
  bool clams = false;
  // A golden fish slot; with a fixed depth it always comes in at goldenDepth.
  bool goldenFish = false;
  bool goldenFixedDepth = false;
  float goldenDepth = 0;
  LevelPickups pickups;
  // The wild duck is let loose when the spawner starts.
  bool duck = false;
};

// Slot k (1-based) of `shape` releases big fish while more than `above` kinds are locked.
constexpr LevelShape WithBigFish(LevelShape shape, int k, int above) {
  shape.bigFishAbove[k - 1] = above;
  return shape;
}

}  // namespace gm
