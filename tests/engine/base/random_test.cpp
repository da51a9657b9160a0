#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace gm {
namespace {

// Every build draws the same numbers from the same seed, whatever its C++ library: these are
// the desktop's and the web page's alike.
TEST(Random, TheSameSeedDrawsTheSameNumbersInEveryBuild) {
  Random random(2);
  std::array<int, 6> drawn{};
  for (int& n : drawn) n = random.Range(0, 100);
  const std::array<int, 6> expected = {90, 85, 78, 92, 25, 13};
  EXPECT_EQ(drawn, expected);
}

TEST(Random, IntegerRangesStayInsideAndReachBothEnds) {
  Random random(7);
  bool low = false, high = false;
  for (int i = 0; i < 2000; ++i) {
    const int n = random.Range(-3, 4);
    ASSERT_GE(n, -3);
    ASSERT_LT(n, 4);
    low = low || n == -3;
    high = high || n == 3;
  }
  EXPECT_TRUE(low && high);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace gm
