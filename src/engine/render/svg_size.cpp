#include "engine/render/svg_size.h"

#include <cstdlib>
#include <string>

namespace gm {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The value of attribute `name` in the tag text, without quotes.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  std::size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    const bool startsWord = at > 0 && IsSpace(tag[at - 1]);
    std::size_t i = at + name.size();
    at = i;
    if (!startsWord) continue;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
    const char quote = tag[i];
    const std::size_t end = tag.find(quote, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

// A length in pixels ("120", "120px", "1.5in"), at 96 pixels per inch.
std::optional<float> Length(std::string_view text) {
  const std::string s(text);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (end == s.c_str() || !(v > 0)) return std::nullopt;
  const std::string_view unit(end);
  if (unit.empty() || unit == "px") return v;
  if (unit == "pt") return v * 96.0f / 72.0f;
  if (unit == "in") return v * 96.0f;
  if (unit == "cm") return v * 96.0f / 2.54f;
  if (unit == "mm") return v * 96.0f / 25.4f;
  return std::nullopt;  // percentages and font units say nothing about the picture's size
}

std::optional<Vec2> ViewBoxSize(std::string_view box) {
  float parts[4];
  std::size_t i = 0;
  for (float& part : parts) {
    while (i < box.size() && (IsSpace(box[i]) || box[i] == ',')) ++i;
    const std::string rest(box.substr(i));
    char* end = nullptr;
    part = std::strtof(rest.c_str(), &end);
    if (end == rest.c_str()) return std::nullopt;
    i += static_cast<std::size_t>(end - rest.c_str());
  }
  if (!(parts[2] > 0) || !(parts[3] > 0)) return std::nullopt;
  return Vec2(parts[2], parts[3]);
}

}  // namespace

std::optional<Vec2> SvgSize(std::string_view document) {
  std::size_t at = 0;
  while ((at = document.find("<svg", at)) != std::string_view::npos) {
    const std::size_t after = at + 4;
    if (after < document.size() && (IsSpace(document[after]) || document[after] == '>')) break;
    at = after;
  }
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t close = document.find('>', at);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = document.substr(at, close - at);
  const auto width = Attribute(tag, "width");
  const auto height = Attribute(tag, "height");
  const auto box = Attribute(tag, "viewBox");
  const std::optional<Vec2> boxSize = box ? ViewBoxSize(*box) : std::nullopt;
  std::optional<float> w = width ? Length(*width) : std::nullopt;
  std::optional<float> h = height ? Length(*height) : std::nullopt;
  if (w && h) return Vec2(*w, *h);
  if (!boxSize) return std::nullopt;
  // One side given: the other follows the viewBox's shape.
  if (w) return Vec2(*w, *w * boxSize->y / boxSize->x);
  if (h) return Vec2(*h * boxSize->x / boxSize->y, *h);
  return boxSize;
}

}  // namespace gm
