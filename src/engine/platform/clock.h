#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/date_time_text.h"

namespace gm {

// The local wall clock; tests and the driver replace it with a set time.
class Clock {
 public:
  std::time_t Now() const;
  LocalDateTime NowLocal() const;
  void Set(std::time_t t) { fixed_ = t; }
  // Moves the clock forward; a real clock becomes a set one at now + seconds.
  void Advance(double seconds);
  bool fake() const { return fixed_.has_value(); }

  // The wall-clock time of a moment in the device's zone, with that zone's offset from UTC.
  static LocalDateTime ToLocal(std::time_t t);
  // The moment a wall-clock time names: exact when it carries its offset from UTC; otherwise
  // read in the device's zone, and where the clocks went back over it (an hour that came
  // twice), the later of its two moments, so that no minute is counted that did not pass.
  // -1 when there is no such moment.
  static std::time_t FromLocal(const LocalDateTime& local);
  // "YYYY-MM-DDTHH:MM:SS"; nullopt when malformed or no such time (30 February, 24:00).
  static std::optional<LocalDateTime> ParseIso(std::string_view text);
  static std::string FormatIso(const LocalDateTime& local);

 private:
  std::optional<std::time_t> fixed_;
};

}  // namespace gm
