/*
 * Finds the size an SVG picture declares by scanning the text for its root tag, without parsing
 * the rest as XML. ReadSvgRoot locates the tag and ReadAttributes records each attribute's name,
 * value and position; SvgViewBox and SvgSize then read numbers from those. The names and values
 * are views into the document, so its text must outlive the SvgRoot.
 */
#include "engine/render/svg_size.h"

#include <cstdlib>
#include <string>

namespace gm {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A length in pixels ("120", "120px", "1.5in"), at 96 pixels per inch.
std::optional<float> Length(std::string_view text) {
  // strtof needs a terminating zero, which a string_view does not promise. `end` and `unit` point
  // into this copy.
  const std::string s(text);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // Written as !(v > 0) so that NaN is refused along with zero and negative lengths.
  if (end == s.c_str() || !(v > 0)) return std::nullopt;
  const std::string_view unit(end);
  if (unit.empty() || unit == "px") return v;
  // 72 points make an inch, so "36pt" is 48 pixels.
  if (unit == "pt") return v * 96.0f / 72.0f;
  if (unit == "in") return v * 96.0f;
  if (unit == "cm") return v * 96.0f / 2.54f;
  if (unit == "mm") return v * 96.0f / 25.4f;
  return std::nullopt;  // percentages and font units say nothing about the picture's size
}

// Reads the attributes of a tag from `at` up to its closing ">"; false when it is not closed
// or an attribute is malformed.
bool ReadAttributes(std::string_view doc, std::size_t at, SvgRoot& root) {
  while (at < doc.size()) {
    while (at < doc.size() && IsSpace(doc[at])) ++at;
    if (at >= doc.size()) return false;
    if (doc[at] == '>' || (doc[at] == '/' && at + 1 < doc.size() && doc[at + 1] == '>')) {
      root.tagEnd = at;
      return true;
    }
    const std::size_t begin = at;
    while (at < doc.size() && !IsSpace(doc[at]) && doc[at] != '=' && doc[at] != '>' &&
           doc[at] != '/') {
      ++at;
    }
    const std::string_view name = doc.substr(begin, at - begin);
    while (at < doc.size() && IsSpace(doc[at])) ++at;
    // A name without a value, or a stray "/" that leaves the name empty, makes the whole tag
    // unreadable.
    if (name.empty() || at >= doc.size() || doc[at] != '=') return false;
    ++at;
    while (at < doc.size() && IsSpace(doc[at])) ++at;
    if (at >= doc.size() || (doc[at] != '"' && doc[at] != '\'')) return false;
    // Looks for the same quote that opened the value, so the other kind and ">" may stand inside
    // it. The recorded range includes both quotes.
    const std::size_t close = doc.find(doc[at], at + 1);
    if (close == std::string_view::npos) return false;
    root.attributes.push_back({name, doc.substr(at + 1, close - at - 1), begin, close + 1});
    at = close + 1;
  }
  return false;
}

}  // namespace

std::optional<std::string_view> SvgRoot::Find(std::string_view name) const {
  for (const Attribute& a : attributes) {
    if (a.name == name) return a.value;
  }
  return std::nullopt;
}

std::optional<SvgRoot> ReadSvgRoot(std::string_view document) {
  std::size_t at = 0;
  while ((at = document.find("<svg", at)) != std::string_view::npos) {
    const std::size_t after = at + 4;
    // The character after "<svg" must end the name, or a longer element name that starts the same
    // way would match.
    if (after < document.size() &&
        (IsSpace(document[after]) || document[after] == '>' || document[after] == '/')) {
      break;
    }
    at = after;
  }
  if (at == std::string_view::npos) return std::nullopt;
  SvgRoot root;
  root.nameEnd = at + 4;
  if (!ReadAttributes(document, root.nameEnd, root)) return std::nullopt;
  return root;
}

std::optional<SvgBox> SvgViewBox(const SvgRoot& root) {
  const auto box = root.Find("viewBox");
  if (!box) return std::nullopt;
  float parts[4];
  std::size_t i = 0;
  // Numbers may be parted by spaces, commas or both, as in "0 0, 100 50"; text after the fourth is
  // ignored.
  for (float& part : parts) {
    while (i < box->size() && (IsSpace((*box)[i]) || (*box)[i] == ',')) ++i;
    const std::string rest(box->substr(i));
    char* end = nullptr;
    part = std::strtof(rest.c_str(), &end);
    if (end == rest.c_str()) return std::nullopt;
    i += static_cast<std::size_t>(end - rest.c_str());
  }
  // Both sides must be above 0, because callers divide by them.
  if (!(parts[2] > 0) || !(parts[3] > 0)) return std::nullopt;
  return SvgBox{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<Vec2> SvgSize(const SvgRoot& root) {
  const auto width = root.Find("width");
  const auto height = root.Find("height");
  const std::optional<SvgBox> box = SvgViewBox(root);
  // A length that cannot be turned into pixels, such as "50%", counts as not given. With width
  // "200" and a 100 x 50 viewBox the height becomes 100.
  std::optional<float> w = width ? Length(*width) : std::nullopt;
  std::optional<float> h = height ? Length(*height) : std::nullopt;
  if (w && h) return Vec2(*w, *h);
  if (!box) return std::nullopt;
  // One side given: the other follows the viewBox's shape.
  if (w) return Vec2(*w, *w * box->h / box->w);
  if (h) return Vec2(*h * box->w / box->h, *h);
  return Vec2(box->w, box->h);
}

std::optional<Vec2> SvgSize(std::string_view document) {
  const auto root = ReadSvgRoot(document);
  return root ? SvgSize(*root) : std::nullopt;
}

}  // namespace gm
