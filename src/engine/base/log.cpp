#include "engine/base/log.h"

#include <cstdio>

namespace gm {

void Log::Line(std::string_view line) {
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  captured_.emplace_back(line);
}

std::vector<std::string> Log::TakeLines() {
  std::vector<std::string> out;
  out.swap(captured_);
  return out;
}

}  // namespace gm
