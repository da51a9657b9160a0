#include "engine/data/json_file.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/data/data_error.h"

namespace gm {

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(fmt::format("{}: cannot be opened", file.string()));
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  try {
    return nlohmann::json::parse(s);
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into a line number a designer can find.
    const auto upto = std::min<std::size_t>(e.byte, s.size());
    const auto line =
        1 + std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(upto), '\n');
    throw DataError(fmt::format("{}:{}: not valid JSON ({})", file.string(), line, e.what()));
  }
}

}  // namespace gm
