#include "engine/data/json_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/data_file.h"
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
  // The keys of each open object, to find one given twice: the parser would keep the last and
  // drop the first without a word. The lists are kept between objects to spare allocations.
  std::vector<std::vector<std::string>> open;
  std::size_t depth = 0;
  std::string twice;
  auto watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) {
      if (open.size() <= depth) open.emplace_back();
      open[depth++].clear();
    } else if (event == Event::object_end) {
      --depth;
    } else if (event == Event::key && twice.empty()) {
      std::vector<std::string>& keys = open[depth - 1];
      const std::string& key = parsed.get_ref<const std::string&>();
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) twice = key;
      keys.push_back(key);
    }
    return true;
  };
  try {
    nlohmann::json doc = nlohmann::json::parse(text, watch);
    if (!twice.empty()) {
      throw DataError(
          fmt::format("{}: key \"{}\" is given twice in one object", source, ClipText(twice)));
    }
    return doc;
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
  return ParseJson(ReadDataFile(file), file.string());
}

}  // namespace gm
