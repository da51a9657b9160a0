#pragma once

#include <array>
#include <initializer_list>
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

// Slot `slot` (1-based) releases big fish while more than `above` kinds are locked.
struct BigFishRule {
  int slot = 0;
  int above = kNoBigFish;
};

// The per-slot big-fish rules of a shape, from the slots that have one.
constexpr std::array<int, kMaxFishSlots> BigFish(std::initializer_list<BigFishRule> rules) {
  std::array<int, kMaxFishSlots> above = LevelShape{}.bigFishAbove;
  for (const BigFishRule& rule : rules) above[rule.slot - 1] = rule.above;
  return above;
}

}  // namespace gm
