/*
 * Gathers a cast's gains and losses into one tally and turns it into saved coins. Add feeds the
 * tally and the losses per cause, Value applies the hook bonus, and Settle credits the result and
 * clears both. Ask worstLoss before settling, since the losses are gone afterwards.
 */
#include "game/core/CastLedger.h"

#include "engine/store/store.h"
#include "game/core/HookChoice.h"
#include "game/core/MyConstant.h"
#include "game/core/SavedCoins.h"
#include "game/core/UpgradeGrowth.h"

namespace gm {

std::int32_t CastValue(std::int32_t tally, std::int32_t hookType) {
  const auto product = static_cast<std::int32_t>(static_cast<std::int64_t>(tally) * hookType);
  // Tally 25 with hook type 3 gives 75, then 7.5, cut to 7, so 32 in total; a tally of -25 gives
  // -32, so the bonus deepens a loss too.
  const auto bonus = static_cast<std::int32_t>(static_cast<float>(product) / 10.0f);
  return SaturatingAdd(tally, bonus);
}

void CastLedger::Add(std::int32_t amount, LossCause cause) {
  tally_ = SaturatingAdd(tally_, amount);
  if (amount < 0 && cause != LossCause::kNone) {
    // The amount is negative, so subtracting it stores the loss as a positive sum.
    losses_[static_cast<std::size_t>(cause)] -= amount;
  }
}

// The bonus follows the hook on the line, so a damaged or unearned saved choice pays nothing
// extra.
std::int32_t CastLedger::Value(const KeyValueStore& store) const {
  return CastValue(tally_, ChosenHookType(store));
}

std::int32_t CastLedger::Settle(KeyValueStore& store, std::int32_t times) {
  const std::int32_t value = Value(store);
  // Only a gain is multiplied.
  const std::int64_t credit = value > 0 ? static_cast<std::int64_t>(value) * times : value;
  Reset();
  if (credit == 0) return store.GetInt(MyConstant::keyCoin);
  return CreditCoins(store, credit);
}

LossCause CastLedger::worstLoss() const {
  LossCause worst = LossCause::kNone;
  std::int64_t most = 0;
  for (std::size_t i = 0; i < kCauses; ++i) {
    // Strictly greater, so on a tie the earlier cause in LossCause wins.
    if (losses_[i] > most) {
      most = losses_[i];
      worst = static_cast<LossCause>(i);
    }
  }
  return worst;
}

void CastLedger::Reset(std::int32_t amount) {
  tally_ = amount;
  losses_ = {};
}

}  // namespace gm
