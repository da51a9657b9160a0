#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

// How much a log line matters. Debug lines are the game's running commentary (the level it
// set up, a fish released): wanted when looking into a run, noise on every other one. Info
// lines are diagnostics (what was found, what went wrong inside); warnings are what a player
// should hear about, such as playing without sound.
enum class LogLevel { kDebug, kInfo, kWarning };

// Diagnostic log: every line goes into a capture buffer that tests and the automation driver
// drain, and to stderr when echo is on and the line is at or above the echo level (warnings
// by default, so that a normal run keeps the terminal quiet). The buffer keeps the latest
// kMaxCaptured lines, so that a long run nobody drains stays small; what it drops is counted.
class Log {
 public:
  static constexpr std::size_t kMaxCaptured = 10'000;

  explicit Log(LogLevel echoLevel = LogLevel::kWarning) : echoLevel_(echoLevel) {}

  void Line(std::string_view line, LogLevel level = LogLevel::kInfo);
  void Debug(std::string_view line) { Line(line, LogLevel::kDebug); }
  void Warning(std::string_view line) { Line(line, LogLevel::kWarning); }
  // Drains and returns the lines written since the last call; when some were dropped, the
  // first line says how many.
  std::vector<std::string> TakeLines();
  // Stops echoing to stderr (tests that expect noisy failures).
  void SetEcho(bool echo) { echo_ = echo; }
  // The least level echoed to stderr.
  void SetEchoLevel(LogLevel level) { echoLevel_ = level; }
  bool Echoes(LogLevel level) const { return echo_ && level >= echoLevel_; }

 private:
  std::deque<std::string> captured_;
  std::size_t dropped_ = 0;
  bool echo_ = true;
  LogLevel echoLevel_;
};

}  // namespace gm
