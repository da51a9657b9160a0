/*
 * Writes wall-clock times in a US and an ISO-like form and reads both back. ParseDateTime moves
 * one Reader over the text and passes it to ReadTime, ReadDesignator and ReadOffset, each of which
 * continues where the last stopped. The helpers mostly check the shape of the text; whether the
 * date and time exist is settled at the end by IsValidDateTime.
 */
#include "engine/platform/date_time_text.h"

#include <fmt/format.h>

namespace gm {
namespace {

// 2024 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `month` has to be 1 to 12, since it indexes the table.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads the text from left to right; every read either takes what it wants or fails.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Between `least` and `most` decimal digits.
  std::optional<int> Digits(std::size_t least, std::size_t most) {
    // Reading stops after `most` digits even if more follow; the next read then meets the leftover
    // digit. Digits taken before a failure are not given back, so callers give up instead of
    // trying another form. Four digits at most keep the value far from overflow.
    int value = 0;
    std::size_t n = 0;
    while (n < most && at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      value = value * 10 + (text_[at_] - '0');
      ++at_;
      ++n;
    }
    if (n < least) return std::nullopt;
    return value;
  }
  bool Take(char c) {
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool TakeAnyOf(std::string_view set) {
    if (at_ >= text_.size() || set.find(text_[at_]) == std::string_view::npos) return false;
    ++at_;
    return true;
  }
  void SkipSpaces() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  bool AtEnd() const { return at_ == text_.size(); }
  bool At(char c) const { return at_ < text_.size() && text_[at_] == c; }
  std::size_t position() const { return at_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// "h:mm" or "h:mm:ss" with one or two hour digits.
bool ReadTime(Reader& in, LocalDateTime& t) {
  const auto hour = in.Digits(1, 2);
  if (!hour || !in.Take(':')) return false;
  const auto minute = in.Digits(2, 2);
  if (!minute) return false;
  int second = 0;
  // Seconds may be left out and then count as 0, but a second colon has to be followed by two
  // digits.
  if (in.Take(':')) {
    const auto s = in.Digits(2, 2);
    if (!s) return false;
    second = *s;
  }
  t.hour = *hour;
  t.minute = *minute;
  t.second = second;
  return true;
}

// " AM" / " PM" (any case, the space optional) turns a 12-hour clock reading into 0..23.
// Returns false for a designator that is not there in full or an hour it cannot go with.
bool ReadDesignator(Reader& in, LocalDateTime& t) {
  in.SkipSpaces();
  // Without a designator the hour stays as read, on the 24-hour clock; a sign here belongs to the
  // offset, which ReadOffset takes next.
  if (in.AtEnd() || in.At('+') || in.At('-')) return true;
  bool pm = false;
  if (in.TakeAnyOf("Pp")) {
    pm = true;
  } else if (!in.TakeAnyOf("Aa")) {
    return false;
  }
  if (!in.TakeAnyOf("Mm")) return false;
  if (t.hour > 12) return false;
  // 12 counts as 0 before the afternoon is added: 12 AM gives 0, 12 PM gives 12, 2 PM gives 14.
  if (t.hour == 12) t.hour = 0;
  if (pm) t.hour += 12;
  return true;
}

// "+hh:mm" or "-hh:mm" after optional spaces, or nothing at all.
bool ReadOffset(Reader& in, LocalDateTime& t) {
  in.SkipSpaces();
  if (in.AtEnd()) return true;
  const bool ahead = in.Take('+');
  if (!ahead && !in.Take('-')) return false;
  const auto hours = in.Digits(2, 2);
  if (!hours || !in.Take(':')) return false;
  const auto minutes = in.Digits(2, 2);
  if (!minutes || *minutes > 59) return false;
  const int offset = *hours * 60 + *minutes;
  // "+05:30" gives 330 and "-05:30" gives -330; "18:00", 1080 minutes, is the last size accepted.
  if (offset > kMaxUtcOffsetMinutes) return false;
  t.utcOffsetMinutes = ahead ? offset : -offset;
  return true;
}

std::string OffsetText(const LocalDateTime& t) {
  if (!t.utcOffsetMinutes) return "";
  const int offset = *t.utcOffsetMinutes;
  // The sign is split off first, because division and remainder of a negative number would each
  // carry their own: -90 becomes " -01:30".
  const int size = offset < 0 ? -offset : offset;
  return fmt::format(" {}{:02}:{:02}", offset < 0 ? '-' : '+', size / 60, size % 60);
}

}  // namespace

bool IsValidDateTime(const LocalDateTime& t) {
  const bool offset = !t.utcOffsetMinutes || (*t.utcOffsetMinutes >= -kMaxUtcOffsetMinutes &&
                                              *t.utcOffsetMinutes <= kMaxUtcOffsetMinutes);
  // The month is tested before DaysInMonth is reached, which keeps its table index in range.
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
         t.minute <= 59 && t.second >= 0 && t.second <= 59 && offset;
}

std::string FormatUsDateTime(const LocalDateTime& t) {
  // Hours 0 and 12 both show as 12, told apart by AM and PM; 14 shows as 2.
  const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02} {}{}", t.month, t.day, t.year, hour12,
                     t.minute, t.second, t.hour < 12 ? "AM" : "PM", OffsetText(t));
}

std::string FormatDateTime(const LocalDateTime& t) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}{}", t.year, t.month, t.day, t.hour,
                     t.minute, t.second, OffsetText(t));
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
  Reader in(text);
  in.SkipSpaces();
  LocalDateTime t;
  const std::size_t start = in.position();
  const auto first = in.Digits(1, 4);
  if (!first) return std::nullopt;
  // The number of leading digits and the separator choose the form: "2024-" starts the year-first
  // one, "3/" or "03/" the month-first one. Three digits fit neither.
  const std::size_t firstDigits = in.position() - start;
  if (firstDigits == 4 && in.Take('-')) {
    // yyyy-MM-dd HH:mm:ss, 24-hour.
    const auto month = in.Digits(2, 2);
    if (!month || !in.Take('-')) return std::nullopt;
    const auto day = in.Digits(2, 2);
    if (!day || !in.TakeAnyOf("T ")) return std::nullopt;
    t.year = *first;
    t.month = *month;
    t.day = *day;
    in.SkipSpaces();
    if (!ReadTime(in, t) || !ReadOffset(in, t)) return std::nullopt;
    in.SkipSpaces();
  } else if (firstDigits <= 2 && in.Take('/')) {
    // M/d/yyyy h:mm:ss tt.
    const auto day = in.Digits(1, 2);
    if (!day || !in.Take('/')) return std::nullopt;
    const auto year = in.Digits(4, 4);
    if (!year || !in.Take(' ')) return std::nullopt;
    t.month = *first;
    t.day = *day;
    t.year = *year;
    in.SkipSpaces();
    if (!ReadTime(in, t) || !ReadDesignator(in, t) || !ReadOffset(in, t)) return std::nullopt;
    in.SkipSpaces();
  } else {
    return std::nullopt;
  }
  // Text left over, such as a fourth digit group, is refused here, as are values that fit the
  // pattern but not the calendar or clock, such as 24:00:00.
  if (!in.AtEnd() || !IsValidDateTime(t)) return std::nullopt;
  return t;
}

}  // namespace gm
