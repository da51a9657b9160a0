#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace gm {

// Deeper nesting is refused before the parser sees it: every later walk of a value (copies,
// dump(), the loaders) recurses, and real data nests a dozen levels at most.
inline constexpr int kMaxJsonDepth = 128;

// Reads a JSON data file; throws DataError naming the file, with the line of a syntax error.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

// Parses one JSON text from `source` (a file name, "request"); throws DataError starting with
// it for bad syntax, nesting past kMaxJsonDepth or a number beyond the range of a double.
nlohmann::json ParseJson(std::string_view text, std::string_view source);

// A value as a message may show it: numbers and booleans as written, a text quoted and clipped,
// arrays and objects by kind and size. Never the whole of a value that came from outside.
std::string DescribeJson(const nlohmann::json& value);

// `text` cut to at most `maxBytes` (with "..." when cut) and made valid UTF-8, so that a
// message built from outside bytes can always be printed and sent as JSON.
std::string ClipText(std::string_view text, std::size_t maxBytes = 80);

}  // namespace gm
