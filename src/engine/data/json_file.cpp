#include "engine/data/json_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/data/data_error.h"
#include "engine/text/utf8.h"

namespace gm {

namespace {

std::size_t LineAt(std::string_view text, std::size_t offset) {
  const auto upto = std::min(offset, text.size());
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + upto, '\n'));
}

// The offset of the first bracket that opens a level past `maxDepth`, or npos. Brackets inside
// texts do not count.
std::size_t FindTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inText = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inText = false;
      }
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::string ClipText(std::string_view text, std::size_t maxBytes) {
  const bool cut = text.size() > maxBytes;
  std::u32string points = DecodeUtf8(text.substr(0, maxBytes));
  // A character cut in two at the end is dropped, not shown as a replacement.
  if (cut && !points.empty() && points.back() == kReplacementChar) points.pop_back();
  std::string out;
  AppendUtf8(points, out);
  if (cut) out += "...";
  return out;
}

std::string DescribeJson(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      return fmt::format("\"{}\"", ClipText(value.get_ref<const std::string&>()));
    case nlohmann::json::value_t::array:
      return fmt::format("an array of {}", value.size());
    case nlohmann::json::value_t::object:
      return fmt::format("an object of {} keys", value.size());
    case nlohmann::json::value_t::discarded:
      return "nothing";
    default:
      return value.dump();  // a number, a boolean or null: short
  }
}

nlohmann::json ParseJson(std::string_view text, std::string_view source) {
  if (const auto at = FindTooDeep(text, kMaxJsonDepth); at != std::string_view::npos) {
    throw DataError(fmt::format("{}:{}: nested more than {} levels deep", source, LineAt(text, at),
                                kMaxJsonDepth));
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The byte offset as a line number a designer can find.
    throw DataError(fmt::format("{}:{}: not valid JSON ({})", source, LineAt(text, e.byte),
                                ClipText(e.what(), 200)));
  } catch (const nlohmann::json::exception& e) {
    // 1e400 and the like: nothing in the game can hold it.
    throw DataError(fmt::format("{}: a number is beyond the range of a double ({})", source,
                                ClipText(e.what())));
  }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(fmt::format("{}: cannot be opened", file.string()));
  std::stringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), file.string());
}

}  // namespace gm
