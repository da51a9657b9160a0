#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/core/MoneyText.h"

namespace gm::test {
namespace {

// Amounts and changes of money read one way everywhere: the sign before "$", a true minus
// sign for a loss, no grouping.
TEST(MoneyText, OneFormForAmountsAndChanges) {
  const struct {
    std::int64_t value;
    const char* amount;
    const char* change;
  } cases[] = {
      {60, "$60", "+$60"},
      {-30, "\u2212$30", "\u2212$30"},
      {0, "$0", "+$0"},
      {550000, "$550000", "+$550000"},
      {std::numeric_limits<std::int64_t>::min(), "\u2212$9223372036854775808",
       "\u2212$9223372036854775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MoneyText(c.value), c.amount) << c.value;
    EXPECT_EQ(MoneyChangeText(c.value), c.change) << c.value;
  }
}

}  // namespace
}  // namespace gm::test
