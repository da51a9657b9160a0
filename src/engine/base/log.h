#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

// Diagnostic log: every line goes to stderr (unless muted) and into a capture buffer that
// tests and the automation driver drain. The buffer keeps the latest kMaxCaptured lines, so
// that a long run nobody drains stays small; what it drops is counted.
class Log {
 public:
  static constexpr std::size_t kMaxCaptured = 10'000;

  void Line(std::string_view line);
  // Drains and returns the lines written since the last call; when some were dropped, the
  // first line says how many.
  std::vector<std::string> TakeLines();
  // Stops echoing to stderr (tests that expect noisy failures).
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  std::deque<std::string> captured_;
  std::size_t dropped_ = 0;
  bool echo_ = true;
};

}  // namespace gm
