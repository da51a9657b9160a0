#include <fmt/format.h>
#include <strings.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/text/font_discovery.h"
#include "engine/text/font_list.h"

namespace gm {

namespace {

// A browser has no fontconfig: the page carries its fonts, cut down to the game's texts, with
// the list the build writes beside them.
constexpr const char* kFontList = "/fonts/fonts.json";

}  // namespace

std::vector<FoundFont> FindFonts(std::span<const FontRequest> chain, Log& log) {
  const std::vector<FoundFont> listed = ReadFontList(kFontList);
  std::vector<FoundFont> found;
  std::string looked;
  for (const FontRequest& request : chain) {
    looked += (looked.empty() ? "" : ", ") + request.family;
    const auto it = std::find_if(listed.begin(), listed.end(), [&](const FoundFont& font) {
      return strcasecmp(font.family.c_str(), request.family.c_str()) == 0;
    });
    if (it == listed.end()) {
      log.Warning(fmt::format(
          "text: font family \"{}\" is not in the page; its script will not draw", request.family));
      continue;
    }
    FoundFont font = *it;
    font.languages = request.languages;
    found.push_back(std::move(font));
  }
  if (found.empty()) {
    throw std::runtime_error(fmt::format("text: no font found; looked for {}", looked));
  }
  return found;
}

}  // namespace gm
