#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/store/store.h"
#include "game/core/HookChoice.h"
#include "game/core/MyConstant.h"
#include "game/core/UpgradeGrowth.h"

namespace gm {

// The cast's coins: the tally plus 10 % of it per hook type. The bonus multiplies in 32-bit
// integers, then divides as a float and truncates, so 4.7 coins of bonus pay 4.
inline std::int32_t CastValue(std::int32_t tally, std::int32_t hookType) {
  const auto product = static_cast<std::int32_t>(static_cast<std::int64_t>(tally) * hookType);
  const auto bonus = static_cast<std::int32_t>(static_cast<float>(product) / 10.0f);
  return SaturatingAdd(tally, bonus);
}

// The bonus follows the hook on the line, so a damaged or unearned saved choice pays nothing extra.
inline std::int32_t CastValueNow(const KeyValueStore& store, std::int32_t tally) {
  return CastValue(tally, ChosenHookType(store));
}

// Adds `amount` to the saved coins and returns the new total. A loss never takes the coins
// below 0, and a total past the 32-bit range stays at its largest value.
inline std::int32_t CreditCoins(KeyValueStore& store, std::int64_t amount) {
  const std::int32_t total =
      std::max<std::int32_t>(0, SaturatingAdd(store.GetInt(MyConstant::keyCoin), amount));
  store.SetInt(MyConstant::keyCoin, total);
  return total;
}

}  // namespace gm
