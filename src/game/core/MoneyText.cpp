#include "game/core/MoneyText.h"

#include <fmt/format.h>

namespace gm {

namespace {

// The size of an amount, safe at the most negative 64-bit value.
std::uint64_t Size(std::int64_t amount) {
  return amount < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(amount)
                    : static_cast<std::uint64_t>(amount);
}
}  // namespace

std::string MoneyText(std::int64_t amount) {
  return fmt::format("{}${}", amount < 0 ? kMinusSign : "", Size(amount));
}

std::string MoneyChangeText(std::int64_t change) {
  return fmt::format("{}${}", change < 0 ? kMinusSign : "+", Size(change));
}

}  // namespace gm
