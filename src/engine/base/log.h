#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gm {

// Diagnostic log: every line goes to stderr (unless muted) and into a capture
// buffer that tests and the automation driver drain.
class Log {
 public:
  void Line(std::string_view line);
  // Drains and returns the lines written since the last call.
  std::vector<std::string> TakeLines();
  // Stops echoing to stderr (tests that expect noisy failures).
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  std::vector<std::string> captured_;
  bool echo_ = true;
};

}  // namespace gm
