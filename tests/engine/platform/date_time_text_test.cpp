/*
 * Pins down how a LocalDateTime is written and read. FormatUsDateTime puts the month first and
 * uses a 12-hour clock, FormatDateTime puts the year first and uses 24 hours, and ParseDateTime
 * has to read both. The tests go from exact round trips, through looser spellings that are still
 * accepted, to texts that must give nullopt. An offset from UTC is an optional last field counted
 * in minutes, and having none differs from having zero.
 */
#include "engine/platform/date_time_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gm {
namespace {

TEST(DateTimeText, BothWrittenFormsReadBackExactly) {
  // Chosen for the edges: midnight and noon, where a 12-hour clock wraps, a leap day, the last
  // second of a year, and the years 1 and 9999.
  const LocalDateTime times[] = {
      {2024, 3, 5, 14, 7, 9},     {2024, 3, 5, 0, 0, 0},     {2024, 3, 5, 12, 30, 0},
      {2024, 12, 31, 23, 59, 59}, {2024, 2, 29, 11, 59, 59}, {1, 1, 1, 1, 1, 1},
      {9999, 12, 31, 12, 0, 0},
  };
  for (const LocalDateTime& t : times) {
    for (const std::string& text : {FormatUsDateTime(t), FormatDateTime(t)}) {
      SCOPED_TRACE(text);
      EXPECT_EQ(ParseDateTime(text), std::optional<LocalDateTime>(t));
    }
  }
  EXPECT_EQ(FormatUsDateTime({2024, 3, 5, 14, 7, 9}), "03/05/2024 02:07:09 PM");
  // Hours 0 and 12 are both written as 12 and differ only in the designator; a bare hour % 12
  // would print 00 for each.
  EXPECT_EQ(FormatUsDateTime({2024, 3, 5, 0, 5, 0}), "03/05/2024 12:05:00 AM");
  EXPECT_EQ(FormatUsDateTime({2024, 3, 5, 12, 5, 0}), "03/05/2024 12:05:00 PM");
  EXPECT_EQ(FormatDateTime({2024, 3, 5, 14, 7, 9}), "2024-03-05 14:07:09");
  // With the zone's offset from UTC, which names the moment wherever the device goes next.
  const LocalDateTime kathmandu{2024, 3, 5, 14, 7, 9, 5 * 60 + 45};
  // Offsets are minutes east of UTC, so this one is -240 and is written -04:00, while 5 * 60 + 45
  // = 345 above splits into 5 hours and 45 minutes.
  const LocalDateTime newYork{2024, 11, 3, 1, 30, 0, -4 * 60};
  EXPECT_EQ(FormatDateTime(kathmandu), "2024-03-05 14:07:09 +05:45");
  EXPECT_EQ(FormatUsDateTime(newYork), "11/03/2024 01:30:00 AM -04:00");
  // A zero offset is still written out, unlike the same time without an offset, which ends after
  // the seconds.
  EXPECT_EQ(FormatDateTime({2024, 3, 5, 14, 7, 9, 0}), "2024-03-05 14:07:09 +00:00");
  for (const LocalDateTime& t : {kathmandu, newYork, LocalDateTime{2024, 1, 1, 0, 0, 0, -12 * 60},
                                 LocalDateTime{2024, 1, 1, 0, 0, 0, 14 * 60}}) {
    for (const std::string& text : {FormatUsDateTime(t), FormatDateTime(t)}) {
      EXPECT_EQ(ParseDateTime(text), std::optional<LocalDateTime>(t)) << text;
    }
  }
}

TEST(DateTimeText, ReadsNearKinOfTheWrittenForms) {
  struct Case {
    const char* text;
    LocalDateTime time;
  };
  // Missing seconds are read as 0, and the month-first form may drop leading zeros or the
  // designator. The sign of an offset covers its minutes too: -03:30 is -(3 * 60 + 30) = -210.
  const Case cases[] = {
      {"3/5/2024 2:07:09 pm", {2024, 3, 5, 14, 7, 9}},
      {"03/05/2024 02:07 PM", {2024, 3, 5, 14, 7, 0}},
      {"03/05/2024 02:07:09PM", {2024, 3, 5, 14, 7, 9}},
      {"3/5/2024 14:07:09", {2024, 3, 5, 14, 7, 9}},
      {"12/31/2023 12:00:00 am", {2023, 12, 31, 0, 0, 0}},
      // Found by fuzzing: hour 00 on a 12-hour clock is read as 12, as some clocks write it.
      {"03/05/2024 00:27:09 PM", {2024, 3, 5, 12, 27, 9}},
      {"03/05/2024 00:27:09 AM", {2024, 3, 5, 0, 27, 9}},
      {"2024-03-05T14:07:09", {2024, 3, 5, 14, 7, 9}},
      {"  2024-03-05 14:07  ", {2024, 3, 5, 14, 7, 0}},
      {"2024-03-05T14:07:09+01:00", {2024, 3, 5, 14, 7, 9, 60}},
      {"3/5/2024 14:07:09 -03:30", {2024, 3, 5, 14, 7, 9, -210}},
      {"03/05/2024 02:07:09 PM+00:00", {2024, 3, 5, 14, 7, 9, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDateTime(c.text), std::optional<LocalDateTime>(c.time)) << c.text;
  }
}

TEST(DateTimeText, RejectsEverythingElse) {
  // Many entries are one step away from an accepted text. Single digits pass for month and day in
  // the month-first form but not in 2024-3-5, outer spaces are skipped but a newline is not, and
  // an offset has to follow the designator, not precede it.
  const char* rejected[] = {
      "",
      "   ",
      "garbage",
      "02/30/2024 01:00:00 PM",  // no such day
      "02/29/2023 01:00:00 PM",  // not a leap year
      "13/01/2024 01:00:00 PM",  // day and month swapped
      "03/05/2024 13:07:09 PM",  // a 24-hour hour with a designator
      "03/05/2024 02:07:09 XM",
      "03/05/2024 02:07:09 P",
      "03/05/2024 02:7:09 PM",
      "03/05/24 02:07:09 PM",
      "003/05/2024 02:07:09 PM",
      "2024-03-05 24:00:00",
      "2024-03-05 23:60:00",
      "2024-03-05 23:59:60",
      "2024-3-5 14:07:09",
      "24-03-05 14:07:09",
      "0000-01-01 00:00:00",
      "2024-03-05",
      "2024-03-05 14:07:09 extra",
      "2024-03-05 14:07:09\n",
      "03/05/2024 02:07:09 PM PM",
      "2024-03-05 14:07:09 +1:00",
      "2024-03-05 14:07:09 +01",
      "2024-03-05 14:07:09 +01:60",
      "2024-03-05 14:07:09 +18:01",  // no zone is that far from UTC
      "2024-03-05 14:07:09 Z",
      "2024-03-05 14:07:09 +01:00 +01:00",
      "03/05/2024 02:07:09 +01:00 PM",
  };
  for (const char* text : rejected) EXPECT_EQ(ParseDateTime(text), std::nullopt) << text;
  // The length is given by hand because a view built from the bare literal would stop at the NUL
  // and see 19 valid characters. With 20, the NUL is part of the text and must be refused.
  EXPECT_EQ(ParseDateTime(std::string_view("2024-03-05 14:07:09\0", 20)), std::nullopt);
}

}  // namespace
}  // namespace gm
