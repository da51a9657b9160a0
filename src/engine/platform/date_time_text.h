#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gm {

// A wall-clock date and time, without a time zone.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

// True for a time that exists: a year from 1 to 9999, a day its month has, and 00:00:00 to
// 23:59:59.
bool IsValidDateTime(const LocalDateTime& t);

// "MM/dd/yyyy hh:mm:ss tt": 5 March 2024 at 14:07:09 is "03/05/2024 02:07:09 PM".
std::string FormatUsDateTime(const LocalDateTime& t);

// The game's general date-and-time text: "yyyy-MM-dd HH:mm:ss", the same in every language,
// so that a save written under one language reads back under any other.
std::string FormatDateTime(const LocalDateTime& t);

// Reads every form the two writers above make, and their near kin: "M/d/yyyy h:mm[:ss] tt"
// (AM/PM in any case; without it the hour is on the 24-hour clock) and "yyyy-MM-dd[T| ]HH:mm
// [:ss]", with spaces allowed around the whole. nullopt for anything else, including dates
// that do not exist (02/30/2024) and hours, minutes or seconds out of range.
std::optional<LocalDateTime> ParseDateTime(std::string_view text);

}  // namespace gm
