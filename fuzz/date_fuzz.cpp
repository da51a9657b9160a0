// Date and time texts from hostile bytes: the stored leave time of the offline earnings and the
// driver's clock. A reader gives a time that exists or nothing, and what it gives is written
// back in each form and read again as the same time.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/clock.h"
#include "engine/platform/date_time_text.h"

namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view text) {
  std::fprintf(stderr, "%.*s: \"%.*s\"\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(text.size()), text.data());
  std::abort();
}

// Counted by the calendar of the standard library, not by the reader's own.
bool Exists(const gm::LocalDateTime& t) {
  namespace c = std::chrono;
  const c::year_month_day day{c::year(t.year), c::month(static_cast<unsigned>(t.month)),
                              c::day(static_cast<unsigned>(t.day))};
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.day >= 1 && day.ok() && t.hour >= 0 &&
         t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// The text holds a digit wherever `pattern` holds a 'd' and is the same elsewhere.
bool Fits(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

void CheckStoredForm(std::string_view text) {
  const std::optional<gm::LocalDateTime> t = gm::ParseDateTime(text);
  if (!t) return;
  if (!Exists(*t)) Fail("ParseDateTime gave a time that does not exist", text);
  if (gm::ParseDateTime(gm::FormatDateTime(*t)) != t)
    Fail("FormatDateTime reads back otherwise", text);
  if (gm::ParseDateTime(gm::FormatUsDateTime(*t)) != t) {
    Fail("FormatUsDateTime reads back otherwise", text);
  }
  // A text in a written form is that form of what it reads as.
  if (Fits(text, "dddd-dd-dd dd:dd:dd") && gm::FormatDateTime(*t) != text) {
    Fail("a written text formats otherwise", text);
  }
  // Hour 00 with a designator is read as 12, as some clocks write it; the writer never does.
  if ((Fits(text, "dd/dd/dddd dd:dd:dd AM") || Fits(text, "dd/dd/dddd dd:dd:dd PM")) &&
      text.substr(11, 2) != "00" && gm::FormatUsDateTime(*t) != text) {
    Fail("a written US text formats otherwise", text);
  }
  // Where the offline earnings take it next.
  const std::time_t moment = gm::Clock::FromLocal(*t);
  (void)gm::Clock::ToLocal(moment);
}

void CheckClockForm(std::string_view text) {
  const std::optional<gm::LocalDateTime> t = gm::Clock::ParseIso(text);
  if (!t) return;
  if (!Exists(*t)) Fail("Clock::ParseIso gave a time that does not exist", text);
  if (gm::Clock::ParseIso(gm::Clock::FormatIso(*t)) != t)
    Fail("FormatIso reads back otherwise", text);
  const std::time_t moment = gm::Clock::FromLocal(*t);
  (void)gm::Clock::ToLocal(moment);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckStoredForm(text);
  CheckClockForm(text);
  return 0;
}
