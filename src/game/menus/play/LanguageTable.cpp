/*
 * Two lookups serve the start of the language choice: a saved index gives a culture code, and a
 * device language's name gives an index. Names are matched exactly, and a name without an entry
 * falls back to English, so that lookup always yields an index.
 */
#include "game/menus/play/LanguageTable.h"

#include <algorithm>
#include <utility>

namespace gm {

std::string_view CultureCodeOf(int index) {
  if (index < 0 || index >= static_cast<int>(kCultureCodes.size())) return {};
  return kCultureCodes[static_cast<std::size_t>(index)];
}

int DefaultLanguageIndex(std::string_view systemLanguage) {
  static constexpr std::array<std::pair<std::string_view, int>, 17> kDefaults{{
      {"Chinese", 0},
      // The game's Chinese texts are Simplified Chinese.
      {"ChineseSimplified", 0},
      {"Danish", 1},
      {"Dutch", 2},
      {"French", 4},
      {"German", 5},
      {"Indonesian", 7},
      {"Italian", 8},
      {"Japanese", 9},
      {"Korean", 10},
      {"Norwegian", 12},
      {"Portuguese", 13},
      {"Russian", 14},
      {"Spanish", 15},
      {"Thai", 16},
      {"Turkish", 17},
      {"Vietnamese", 18},
  }};
  const auto it = std::find_if(kDefaults.begin(), kDefaults.end(),
                               [&](const auto& entry) { return entry.first == systemLanguage; });
  return it == kDefaults.end() ? kEnglishIndex : it->second;
}

bool StartsInItself(std::string_view systemLanguage) {
  // English needs its own test because index 3 also stands for "not found": "Hindi" gives 3 and so
  // false, "French" gives 4 and so true.
  return systemLanguage == "English" || DefaultLanguageIndex(systemLanguage) != kEnglishIndex;
}

}  // namespace gm
