#include <fmt/format.h>
#include <strings.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/text/font_discovery.h"

namespace gm {

namespace {

// The page carries its fonts in /fonts with a list the build writes (a browser has no
// fontconfig): one font a line, "family<TAB>bold|regular<TAB>file<TAB>face".
constexpr const char* kFontList = "/fonts/fonts.list";

struct ListedFont {
  std::string family;
  bool bold = false;
  FoundFont font;
};

std::vector<ListedFont> ReadList() {
  std::ifstream in(kFontList);
  if (!in) throw std::runtime_error(fmt::format("text: the page has no font list {}", kFontList));
  std::vector<ListedFont> fonts;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    ListedFont listed;
    std::string weight, file, face;
    if (!std::getline(fields, listed.family, '\t') || !std::getline(fields, weight, '\t') ||
        !std::getline(fields, file, '\t') || !std::getline(fields, face) ||
        (weight != "bold" && weight != "regular") || face.empty() ||
        face.find_first_not_of("0123456789") != std::string::npos) {
      throw std::runtime_error(
          fmt::format("text: {} line {}: expected family, bold or regular, "
                      "file and face, separated by tabs",
                      kFontList, number));
    }
    listed.bold = weight == "bold";
    listed.font = FoundFont{listed.family, "/fonts/" + file, std::stoi(face)};
    fonts.push_back(std::move(listed));
  }
  return fonts;
}

}  // namespace

std::vector<FoundFont> FindFonts(std::span<const FontRequest> chain, Log& log) {
  const std::vector<ListedFont> listed = ReadList();
  std::vector<FoundFont> found;
  std::string looked;
  for (const FontRequest& request : chain) {
    looked += (looked.empty() ? "" : ", ") + request.family;
    const ListedFont* exact = nullptr;
    const ListedFont* family = nullptr;
    for (const ListedFont& l : listed) {
      if (strcasecmp(l.family.c_str(), request.family.c_str()) != 0) continue;
      if (!family) family = &l;
      if (l.bold == request.bold) {
        exact = &l;
        break;
      }
    }
    if (!family) {
      log.Line(fmt::format("text: font family \"{}\" is not in the page; its script will not draw",
                           request.family));
      continue;
    }
    FoundFont font = (exact ? exact : family)->font;
    // As fontconfig does: a bold asked of a family that has only a regular face is emboldened.
    font.syntheticBold = request.bold && !exact;
    found.push_back(std::move(font));
  }
  if (found.empty()) {
    throw std::runtime_error(fmt::format("text: no font found; looked for {}", looked));
  }
  return found;
}

}  // namespace gm
