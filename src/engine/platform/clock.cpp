#include "engine/platform/clock.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>

namespace gm {

std::time_t Clock::Now() const { return fixed_ ? *fixed_ : std::time(nullptr); }

LocalDateTime Clock::NowLocal() const { return ToLocal(Now()); }

void Clock::Advance(double seconds) {
  // Rounded to whole seconds: 1.5 adds 2, while 0.4 adds nothing yet still stops a real clock.
  fixed_ = Now() + static_cast<std::time_t>(std::llround(seconds));
}

LocalDateTime Clock::ToLocal(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900,
          tm.tm_mon + 1,
          tm.tm_mday,
          tm.tm_hour,
          tm.tm_min,
          tm.tm_sec,
          static_cast<int>(tm.tm_gmtoff / 60)};
}

std::time_t Clock::FromLocal(const LocalDateTime& l) {
  std::tm tm{};
  tm.tm_year = l.year - 1900;
  tm.tm_mon = l.month - 1;
  tm.tm_mday = l.day;
  tm.tm_hour = l.hour;
  tm.tm_min = l.minute;
  tm.tm_sec = l.second;
  if (l.utcOffsetMinutes) {
    const std::time_t utc = timegm(&tm);
    if (utc == static_cast<std::time_t>(-1)) return utc;
    return utc - static_cast<std::time_t>(*l.utcOffsetMinutes) * 60;
  }
  // Asked as standard time and as summer time: each answer that shows this very wall-clock
  // time is one of its moments.
  std::time_t latest = -1;
  bool found = false;
  for (const int dst : {0, 1}) {
    std::tm asked = tm;
    asked.tm_isdst = dst;
    const std::time_t moment = std::mktime(&asked);
    LocalDateTime shown = ToLocal(moment);
    shown.utcOffsetMinutes.reset();
    if (shown == l && (!found || moment > latest)) {
      latest = moment;
      found = true;
    }
  }
  if (found) return latest;
  // A time the clocks skipped: where the device's calendar puts it.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::optional<LocalDateTime> Clock::ParseIso(std::string_view text) {
  LocalDateTime l;
  char tail = 0;
  const std::string s(text);
  // Exactly six fields must be read: a missing one gives fewer, and any character after the
  // seconds fills tail and gives seven.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &l.year, &l.month, &l.day, &l.hour,
                  &l.minute, &l.second, &tail) != 6) {
    return std::nullopt;
  }
  // A day the month does not have would be moved into the next one by the calendar.
  if (!IsValidDateTime(l)) return std::nullopt;
  return l;
}

std::string Clock::FormatIso(const LocalDateTime& l) {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", l.year, l.month, l.day, l.hour,
                     l.minute, l.second);
}

}  // namespace gm
