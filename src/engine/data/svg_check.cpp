#include "engine/data/svg_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/json_file.h"

namespace gm {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' ||
         c == '.' || c == ':';
}

// Attributes that hold names, never numbers.
constexpr std::array<std::string_view, 6> kNameAttributes = {
    "id", "class", "href", "xlink:href", "font-family", "version"};

bool HoldsNames(std::string_view attribute) {
  if (attribute.substr(0, 5) == "xmlns") return true;
  for (std::string_view n : kNameAttributes) {
    if (attribute == n) return true;
  }
  return false;
}

struct Where {
  std::string_view source;
  std::string_view element;
  std::string_view attribute;
};

[[noreturn]] void Refuse(const Where& w, std::string_view number, std::string_view why) {
  throw DataError(fmt::format("{}: <{}> {}: the number {} {}", w.source, ClipText(w.element, 40),
                              ClipText(w.attribute, 40), ClipText(number, 40), why));
}

// The end of the number that starts at `i`: [sign] digits [. digits] [e [sign] digits].
std::size_t NumberEnd(std::string_view v, std::size_t i) {
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
  while (i < v.size() && IsDigit(v[i])) ++i;
  if (i < v.size() && v[i] == '.') {
    ++i;
    while (i < v.size() && IsDigit(v[i])) ++i;
  }
  if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < v.size() && (v[j] == '+' || v[j] == '-')) ++j;
    if (j < v.size() && IsDigit(v[j])) {
      while (j < v.size() && IsDigit(v[j])) ++j;
      i = j;
    }
  }
  return i;
}

// The rasteriser copies a number into a buffer of 64 and reads what fits: past 63 characters
// ("000...03") it reads another number than the checks.
constexpr std::size_t kMaxNumberLength = 63;

// Its reader keeps this many attributes of a tag and drops the rest, a root's size among them.
constexpr std::size_t kMaxAttributes = 127;

bool StartsNumber(std::string_view v, std::size_t i) {
  std::size_t j = i;
  if (j < v.size() && (v[j] == '+' || v[j] == '-')) ++j;
  if (j < v.size() && v[j] == '.') ++j;
  return j < v.size() && IsDigit(v[j]);
}

// Every number in one attribute value. References ("url(#a)", "#a") and hex colours are names.
void CheckValue(std::string_view value, const Where& where) {
  std::size_t i = 0;
  while (i < value.size()) {
    if (value.substr(i, 4) == "url(") {
      const std::size_t close = value.find(')', i);
      i = close == std::string_view::npos ? value.size() : close + 1;
    } else if (value[i] == '#') {
      ++i;
      while (i < value.size() && IsNameChar(value[i])) ++i;
    } else if (StartsNumber(value, i)) {
      const std::size_t end = NumberEnd(value, i);
      const std::string token(value.substr(i, end - i));
      if (token.size() > kMaxNumberLength) {
        Refuse(where, token, fmt::format("is longer than {} characters", kMaxNumberLength));
      }
      const double x = std::strtod(token.c_str(), nullptr);
      if (!std::isfinite(x)) Refuse(where, token, "is beyond any range");
      if (std::abs(x) > kMaxSvgNumber) {
        Refuse(where, token, fmt::format("is beyond {:g}", kMaxSvgNumber));
      }
      i = end;
    } else {
      ++i;
    }
  }
}

// The root's viewBox as the reader takes it: four numbers from the first character on, apart
// by nothing but white space, commas and '%'. Read otherwise, it has no size, and the
// rasteriser leaks the picture it gives up on.
void CheckViewBox(std::string_view value, const Where& where) {
  std::size_t i = 0;
  for (int n = 0; n < 4; ++n) {
    const std::size_t gap = i;
    while (i < value.size() && !StartsNumber(value, i)) ++i;
    const std::string_view between = value.substr(gap, i - gap);
    if (i >= value.size() || (n == 0 && !between.empty()) ||
        between.find_first_not_of(" \t\n\v\f\r,%") != std::string_view::npos) {
      throw DataError(fmt::format(
          "{}: <svg> viewBox: \"{}\" is not four numbers from its start, apart by spaces or commas",
          where.source, ClipText(value, 40)));
    }
    i = NumberEnd(value, i);
  }
  // Nothing after the fourth: a size check that reads "0x8" as a hexadecimal 8 would see
  // another picture than the reader, which stops at the 0.
  if (value.substr(i).find_first_not_of(" \t\n\v\f\r,%") != std::string_view::npos) {
    throw DataError(fmt::format("{}: <svg> viewBox: \"{}\" holds more than four numbers",
                                where.source, ClipText(value, 40)));
  }
}

// The root's width or height as both the size check and the rasteriser read it: one number
// from the first character, not below 0, and a unit or nothing. Read otherwise ("0x5" is 5 to
// one and 0 to the other, "-1" no size to one and a size below 0 to the other), the rasteriser
// finds no size and leaks the picture it gives up on.
void CheckRootLength(std::string_view value, const Where& where) {
  constexpr std::array<std::string_view, 10> kUnits = {"",   "px", "pt", "pc", "in",
                                                       "cm", "mm", "em", "ex", "%"};
  const std::size_t end = StartsNumber(value, 0) ? NumberEnd(value, 0) : 0;
  const std::string_view unit = value.substr(end);
  if (end == 0 || std::find(kUnits.begin(), kUnits.end(), unit) == kUnits.end()) {
    throw DataError(fmt::format("{}: <svg> {}: \"{}\" is not a number and a unit", where.source,
                                where.attribute, ClipText(value, 40)));
  }
  if (value[0] == '-' && std::strtod(std::string(value.substr(0, end)).c_str(), nullptr) != 0) {
    throw DataError(fmt::format("{}: <svg> {}: \"{}\" is below 0", where.source, where.attribute,
                                ClipText(value, 40)));
  }
}

// "name: value; name: value" of a style attribute.
void CheckStyle(std::string_view style, Where where) {
  std::size_t start = 0;
  while (start < style.size()) {
    std::size_t end = style.find(';', start);
    if (end == std::string_view::npos) end = style.size();
    const std::string_view declaration = style.substr(start, end - start);
    const std::size_t colon = declaration.find(':');
    std::string_view name = declaration.substr(0, colon);
    while (!name.empty() && IsSpace(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
    if (colon != std::string_view::npos && !HoldsNames(name)) {
      where.attribute = name;
      CheckValue(declaration.substr(colon + 1), where);
    }
    start = end + 1;
  }
}

// What a tag is to the reader: a declaration, comment or processing instruction ("<?", "<!"),
// a closing tag, or an element's opening tag and its name.
struct Tag {
  enum class Kind { Declaration, Closing, Element } kind = Kind::Declaration;
  std::string_view name;
};

// One tag's text between '<' and '>'. The root's size attributes are held to the form both
// readers agree on.
Tag CheckTag(std::string_view tag, std::string_view source, bool root) {
  // The rasteriser splits a tag at vertical tabs and form feeds too, the size check does not:
  // each would see other attributes.
  if (const std::size_t at = tag.find_first_of("\v\f"); at != std::string_view::npos) {
    throw DataError(fmt::format("{}: a vertical tab or form feed inside the tag <{}", source,
                                ClipText(tag.substr(0, at), 40)));
  }
  std::size_t i = 0;
  while (i < tag.size() && IsSpace(tag[i])) ++i;
  // A tag that swallows the next one (a comment, a closing tag and a declaration too) hides
  // that element from the reader, the root among them, and the rasteriser leaks the picture
  // it then gives up on.
  if (const std::size_t open = tag.find('<'); open != std::string_view::npos) {
    throw DataError(
        fmt::format("{}: a '<' inside the tag <{}", source, ClipText(tag.substr(i, open - i), 40)));
  }
  if (i < tag.size() && tag[i] == '/') return {Tag::Kind::Closing, {}};
  if (i >= tag.size() || tag[i] == '?' || tag[i] == '!') return {};
  const std::size_t nameStart = i;
  while (i < tag.size() && !IsSpace(tag[i])) ++i;
  Where where{source, tag.substr(nameStart, i - nameStart), {}};
  const Tag element{Tag::Kind::Element, where.element};
  root = root && element.name == "svg";
  // Readers differ on which of two alike attributes counts: XML allows one.
  std::vector<std::string_view> seen;
  while (i < tag.size()) {
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] == '/') return element;
    const std::size_t attrStart = i;
    while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=') ++i;
    const std::string_view attribute = tag.substr(attrStart, i - attrStart);
    if (std::find(seen.begin(), seen.end(), attribute) != seen.end()) {
      throw DataError(fmt::format("{}: <{}> {}: given twice", source, ClipText(where.element, 40),
                                  ClipText(attribute, 40)));
    }
    if (seen.size() == kMaxAttributes) {
      throw DataError(fmt::format("{}: <{}> holds more than {} attributes", source,
                                  ClipText(where.element, 40), kMaxAttributes));
    }
    seen.push_back(attribute);
    // The value is whatever the next quote opens, as the rasteriser's reader takes it.
    while (i < tag.size() && tag[i] != '"' && tag[i] != '\'') ++i;
    if (i >= tag.size()) return element;
    const char quote = tag[i++];
    const std::size_t valueStart = i;
    while (i < tag.size() && tag[i] != quote) ++i;
    // The reader ends a tag at the first '>', quoted or not: a value holding one is cut there.
    if (i >= tag.size()) {
      throw DataError(fmt::format("{}: <{}> {}: a value that holds a '>' or is never closed",
                                  source, ClipText(where.element, 40), ClipText(attribute, 40)));
    }
    const std::string_view value = tag.substr(valueStart, i - valueStart);
    ++i;
    where.attribute = attribute;
    if (attribute == "style") {
      CheckStyle(value, where);
    } else if (!HoldsNames(attribute)) {
      CheckValue(value, where);
      if (root && attribute == "viewBox") CheckViewBox(value, where);
      if (root && (attribute == "width" || attribute == "height")) CheckRootLength(value, where);
    }
  }
  return element;
}

}  // namespace

void CheckSvgNumbers(std::string_view document, std::string_view source) {
  // The rasteriser reads up to the first zero byte and the checks read all: past one they would
  // check a document it never sees (and it leaks on the cut tag).
  if (const std::size_t zero = document.find('\0'); zero != std::string_view::npos) {
    throw DataError(fmt::format("{}: a zero byte at offset {}: not a text file", source, zero));
  }
  // The size is the root's: the first element, after any declarations and comments. The
  // rasteriser takes the size of every <svg> outside <defs>, the size check the first one's.
  bool rooted = false;
  std::size_t i = 0;
  while ((i = document.find('<', i)) != std::string_view::npos) {
    const std::size_t close = document.find('>', i + 1);
    const std::size_t end = close == std::string_view::npos ? document.size() : close;
    const Tag tag = CheckTag(document.substr(i + 1, end - i - 1), source, !rooted);
    if (tag.kind == Tag::Kind::Closing && !rooted) {
      throw DataError(fmt::format("{}: a closing tag before the <svg> root", source));
    }
    if (tag.kind == Tag::Kind::Element) {
      if (!rooted && tag.name != "svg") {
        throw DataError(
            fmt::format("{}: the root element is <{}>, not <svg>", source, ClipText(tag.name, 40)));
      }
      if (rooted && tag.name == "svg") {
        throw DataError(
            fmt::format("{}: an <svg> inside the picture: only the root may be one", source));
      }
      rooted = true;
    }
    i = end;
  }
  if (!rooted)
    throw DataError(fmt::format("{}: not an SVG picture: no <svg> root element", source));
}

}  // namespace gm
