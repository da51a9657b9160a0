#pragma once

#include <array>
#include <cstdint>

namespace gm {

class KeyValueStore;

// What took coins from a cast.
enum class LossCause { kNone, kBigFish, kBomb, kDuck };

// The cast's money from its first catch to its settlement: the tally of what it has brought up
// since the last collect (losses included), what that is worth with the hook's bonus, and the
// one way it reaches the saved coins. A collect settles it with the player's multiple; the end
// of the level settles what is left, once.
class CastLedger {
 public:
  std::int32_t tally() const { return tally_; }
  // Takes a catch, or a loss naming what caused it, into the tally.
  void Add(std::int32_t amount, LossCause cause = LossCause::kNone);
  // The coins the tally is worth: 10 % more per type of the hook on the line.
  std::int32_t Value(const KeyValueStore& store) const;
  // Credits the value to the saved coins, a gain `times` over and a loss as it is (never below
  // 0 coins), and empties the tally; returns the new coin total.
  std::int32_t Settle(KeyValueStore& store, std::int32_t times);
  // What cost this cast the most coins; kNone when nothing did.
  LossCause worstLoss() const;
  // A fresh tally of `amount`, with no losses.
  void Reset(std::int32_t amount = 0);

 private:
  static constexpr std::size_t kCauses = 4;
  std::int32_t tally_ = 0;
  std::array<std::int64_t, kCauses> losses_{};
};

// A tally of `tally` coins is worth this with hook type `hookType`: the bonus multiplies in
// 32-bit integers, then divides as a float and truncates, so 4.7 coins of bonus pay 4.
std::int32_t CastValue(std::int32_t tally, std::int32_t hookType);

}  // namespace gm
