#include "game/core/UpgradeGrowth.h"

#include <algorithm>
#include <limits>

namespace gm {

namespace {

std::size_t Band(std::int32_t i) {
  if (i <= 4) return 0;
  if (i <= 14) return 1;
  if (i <= 29) return 2;
  if (i <= 39) return 3;
  if (i <= 49) return 4;
  if (i <= 59) return 5;
  return 6;
}

}  // namespace

std::int32_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(a + b, lo, hi));
}

std::int32_t Grow(std::int32_t start, std::int32_t n, const GrowthDivisors& divisors) {
  std::int32_t v = start;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t step = v / divisors[Band(i)];
    const std::int32_t next = SaturatingAdd(v, step);
    // Once a step adds nothing (saturated, or too small to grow) no later step can.
    if (next == v) break;
    v = next;
  }
  return v;
}

}  // namespace gm
