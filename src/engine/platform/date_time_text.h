#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gm {

// A wall-clock date and time and, when known, how far its zone then was ahead of UTC: with it
// the text names one moment whatever zone the device moves to, without it the moment is read
// in the device's zone of the day.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  std::optional<int> utcOffsetMinutes;
  bool operator==(const LocalDateTime&) const = default;
};

// The widest offsets of real zones (UTC-12:00 to UTC+14:00) with room to spare.
inline constexpr int kMaxUtcOffsetMinutes = 18 * 60;

// True for a time that exists: a year from 1 to 9999, a day its month has, and 00:00:00 to
// 23:59:59.
bool IsValidDateTime(const LocalDateTime& t);

// "MM/dd/yyyy hh:mm:ss tt": 5 March 2024 at 14:07:09 is "03/05/2024 02:07:09 PM", followed
// by " +hh:mm" or " -hh:mm" when the offset from UTC is known ("... PM +01:00").
std::string FormatUsDateTime(const LocalDateTime& t);

// The game's general date-and-time text: "yyyy-MM-dd HH:mm:ss", the same in every language,
// so that a save written under one language reads back under any other; the offset from UTC
// follows as above when known ("2024-03-05 14:07:09 +01:00").
std::string FormatDateTime(const LocalDateTime& t);

// Reads every form the two writers above make, and their near kin: "M/d/yyyy h:mm[:ss] tt"
// (AM/PM in any case; without it the hour is on the 24-hour clock) and "yyyy-MM-dd[T| ]HH:mm
// [:ss]", each with or without an offset "+hh:mm" / "-hh:mm" (up to 18 hours, the space before
// it optional), with spaces allowed around the whole. nullopt for anything else, including
// dates that do not exist (02/30/2024) and hours, minutes or seconds out of range.
std::optional<LocalDateTime> ParseDateTime(std::string_view text);

}  // namespace gm
