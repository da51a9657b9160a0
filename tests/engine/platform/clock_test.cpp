/*
 * Checks that Clock writes a LocalDateTime as ISO text and reads the same text back, and that
 * ParseIso gives nullopt for text outside that form.
 */
#include "engine/platform/clock.h"

#include <gtest/gtest.h>

#include <optional>

namespace gm {
namespace {

TEST(Clock, TheSetTimeReadsBackAsWritten) {
  const LocalDateTime t{2026, 3, 4, 5, 6, 7};
  EXPECT_EQ(Clock::FormatIso(t), "2026-03-04T05:06:07");
  EXPECT_EQ(Clock::ParseIso("2026-03-04T05:06:07"), std::optional<LocalDateTime>(t));
  EXPECT_EQ(Clock::ParseIso("2024-02-29T23:59:59"),
            std::optional<LocalDateTime>({2024, 2, 29, 23, 59, 59}));
}

TEST(Clock, ASetTimeThatDoesNotExistIsRefused) {
  // April has 30 days, hours end at 23, seconds at 59 and years begin at 1; a space, a trailing Z
  // or absent seconds break the layout.
  const char* refused[] = {
      "2023-02-29T23:59:59",  // found by fuzzing: not a leap year
      "2024-04-31T12:00:00", "2024-01-01T24:00:00", "2024-01-01T23:59:60",  "0000-01-01T00:00:00",
      "-001-01-01T00:00:00", "2024-01-01 00:00:00", "2024-01-01T00:00:00Z", "2024-01-01T00:00",
  };
  for (const char* text : refused) EXPECT_EQ(Clock::ParseIso(text), std::nullopt) << text;
}

}  // namespace
}  // namespace gm
