#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace gm::test {

// A parameter case's name made from a text (its expected error, say): the letters and digits,
// each run of anything else as one '_', cut after the last whole word within `most` characters.
inline std::string CaseName(std::string_view text, std::size_t most = 64) {
  std::string name;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  if (name.size() > most) {
    const std::size_t cut = name.rfind('_', most);
    name.resize(cut == std::string::npos || cut == 0 ? most : cut);
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

}  // namespace gm::test
