#pragma once

#include <array>
#include <cstdint>

namespace gm {

// Divisors of the growth rule by band of step number: 1-4, 5-14, 15-29, 30-39, 40-49, 50-59,
// 60 and above.
using GrowthDivisors = std::array<std::int32_t, 7>;

inline constexpr GrowthDivisors kHookSizePriceDivisors = {2, 4, 5, 6, 8, 9, 10};
inline constexpr GrowthDivisors kLengthPriceDivisors = {2, 4, 5, 6, 8, 9, 10};
inline constexpr GrowthDivisors kOfflinePriceDivisors = {2, 4, 6, 8, 9, 10, 12};
inline constexpr GrowthDivisors kOfflineAmountDivisors = {2, 4, 8, 10, 15, 20, 25};

// start grown over n steps, each step adding the truncated v / d(i); 32-bit results saturate
// at the int32 limits instead of wrapping.
std::int32_t Grow(std::int32_t start, std::int32_t n, const GrowthDivisors& divisors);

// a + b clamped to the int32 range.
std::int32_t SaturatingAdd(std::int64_t a, std::int64_t b);

}  // namespace gm
