#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/store/store.h"
#include "game/core/MyConstant.h"
#include "game/core/UpgradeGrowth.h"

namespace gm {

// Adds `amount` to the saved coins and returns the new total. A loss never takes the coins
// below 0, and a total past the 32-bit range stays at its largest value.
inline std::int32_t CreditCoins(KeyValueStore& store, std::int64_t amount) {
  const std::int32_t total =
      std::max<std::int32_t>(0, SaturatingAdd(store.GetInt(MyConstant::keyCoin), amount));
  store.SetInt(MyConstant::keyCoin, total);
  return total;
}

}  // namespace gm
