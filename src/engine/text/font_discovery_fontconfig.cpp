/*
 * Asks fontconfig for each family of a chain and keeps the answers that really are that family.
 * FindFonts loads one configuration for the whole call and passes it to Match, which builds a
 * pattern, has it matched and reads the file, face index and emboldening from the answer. A
 * request without a match is logged and skipped; the call throws when the configuration does not
 * load or nothing matched.
 */
#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/text/font_discovery.h"

namespace gm {
namespace {

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// fontconfig always answers with its closest font, so the answer counts only when one of its
// family names is the one asked for.
bool HasFamily(const FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  // A font can carry several family names, so the index runs until fontconfig has no further
  // value.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  }
  return false;
}

std::optional<FoundFont> Match(FcConfig* config, const FontRequest& request) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(request.family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions must come before FcFontMatch, which expects a completed pattern. They may
  // add other families, so HasFamily still has to check the answer.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr font(FcFontMatch(config, pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!font || !HasFamily(font.get(), request.family) ||
      FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) {
    return std::nullopt;
  }
  // The file name belongs to the matched pattern, so it is copied before that pattern is freed on
  // return.
  FoundFont found{request.family, reinterpret_cast<const char*>(file)};
  found.languages = request.languages;
  FcPatternGetInteger(font.get(), FC_INDEX, 0, &found.index);
  // fontconfig asks for emboldening when the family has no face as heavy as requested.
  FcBool embolden = FcFalse;
  FcPatternGetBool(font.get(), FC_EMBOLDEN, 0, &embolden);
  found.syntheticBold = embolden == FcTrue;
  return found;
}

}  // namespace

std::vector<FoundFont> FindFonts(std::span<const FontRequest> chain, Log& log) {
  std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
  if (!config) throw std::runtime_error("text: fontconfig cannot load its configuration");
  std::vector<FoundFont> found;
  std::string looked;
  for (const FontRequest& request : chain) {
    looked += (looked.empty() ? "" : ", ") + request.family;
    if (std::optional<FoundFont> font = Match(config.get(), request)) {
      found.push_back(std::move(*font));
    } else {
      log.Warning(fmt::format("text: font family \"{}\" is not installed; its script will not draw",
                              request.family));
    }
  }
  // An empty chain ends here too, with no names in the message.
  if (found.empty()) {
    throw std::runtime_error(fmt::format("text: no font found; looked for {}", looked));
  }
  return found;
}

}  // namespace gm
