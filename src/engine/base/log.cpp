/*
 * Echoes lines to stderr by level and keeps them, echoed or not, in a bounded buffer that
 * TakeLines empties together with its count of dropped lines.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <iterator>

namespace gm {

void Log::Line(std::string_view line, LogLevel level) {
  if (Echoes(level)) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  // Makes room before adding, so the buffer never exceeds kMaxCaptured.
  if (captured_.size() == kMaxCaptured) {
    captured_.pop_front();
    ++dropped_;
  }
  captured_.emplace_back(line);
}

std::vector<std::string> Log::TakeLines() {
  std::vector<std::string> out;
  out.reserve(captured_.size() + 1);
  if (dropped_ > 0) {
    out.push_back("LOG: " + std::to_string(dropped_) + " earlier lines were not kept");
  }
  out.insert(out.end(), std::make_move_iterator(captured_.begin()),
             std::make_move_iterator(captured_.end()));
  captured_.clear();
  dropped_ = 0;
  return out;
}

}  // namespace gm
