/*
 * Finds the language to greet the user in, from the environment's locale variables and SDL's list.
 * QuerySystemLanguage gathers these sources and SystemLanguageOf decides among them, using nothing
 * but its arguments. Each locale is turned into a name by LanguageNameOfLocale, which splits it
 * into lowercase subtags and looks up the first. "Unknown" serves throughout as the answer for no
 * usable language.
 */
#include "engine/platform/system_language.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

namespace gm {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, hence the cast through unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The subtags of a locale, lowercased: "zh_Hant_TW.UTF-8@x" -> zh, hant, tw.
std::vector<std::string> Subtags(std::string_view locale) {
  // The encoding goes first because it may hold a separator itself: "de_DE.UTF-8" would otherwise
  // split into "de", "de.utf" and "8".
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::vector<std::string> parts;
  while (!locale.empty()) {
    const std::size_t cut = locale.find_first_of("-_");
    parts.push_back(Lower(locale.substr(0, cut)));
    if (cut == std::string_view::npos) break;
    locale.remove_prefix(cut + 1);
  }
  return parts;
}

std::string ChineseName(const std::vector<std::string>& subtags) {
  // Starts after "zh"; the first telling subtag from the left wins, so in "zh-Hans-HK" the script
  // decides and the region is not reached.
  for (std::size_t i = 1; i < subtags.size(); ++i) {
    const std::string& tag = subtags[i];
    if (tag == "hans" || tag == "cn" || tag == "sg") return "ChineseSimplified";
    if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") return "ChineseTraditional";
  }
  return "Chinese";
}

}  // namespace

std::string LanguageNameOfLocale(std::string_view locale) {
  // Old and new codes share a name ("iw" and "he", "in" and "id"). The count must follow the rows:
  // too small does not compile, and too large leaves empty entries, which a locale such as "_DE",
  // with an empty first subtag, would match.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 48> kNames{{
      {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
      {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
      {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},      {"fo", "Faroese"},
      {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},        {"el", "Greek"},
      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
      {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
      {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"no", "Norwegian"},
      {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
      {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
      {"sk", "Slovak"},     {"sl", "Slovenian"},  {"es", "Spanish"},       {"sv", "Swedish"},
      {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
      {"hi", "Hindi"},      {"ms", "Malay"},      {"fa", "Persian"},       {"ta", "Tamil"},
  }};
  const std::vector<std::string> subtags = Subtags(locale);
  if (subtags.empty()) return "Unknown";
  const std::string& language = subtags.front();
  if (language == "zh") return ChineseName(subtags);
  const auto it = std::find_if(kNames.begin(), kNames.end(),
                               [&](const auto& entry) { return entry.first == language; });
  return it == kNames.end() ? "Unknown" : std::string(it->second);
}

std::string SystemLanguageOf(const LocaleSources& sources, const LanguageOffered& offered) {
  const char* messages = nullptr;
  for (const char* variable : {sources.lcAll, sources.lcMessages, sources.lang}) {
    if (variable != nullptr && *variable != '\0') {
      messages = variable;
      break;
    }
  }
  if (messages != nullptr) {
    const std::vector<std::string> subtags = Subtags(messages);
    // "C.UTF-8" is cut to "c" and so counts as untranslated too; LANGUAGE is then ignored and the
    // result is "Unknown".
    const bool untranslated =
        subtags.empty() || subtags.front() == "c" || subtags.front() == "posix";
    if (!untranslated && sources.language != nullptr) {
      std::string_view list = sources.language;
      // For "de_AT:de:en" in a game offering only English, German is turned down twice and English
      // is returned. Empty or unnamed entries come out as "Unknown" and are passed over.
      while (!list.empty()) {
        const std::size_t cut = list.find(':');
        const std::string name = LanguageNameOfLocale(list.substr(0, cut));
        if (name != "Unknown" && offered(name)) return name;
        if (cut == std::string_view::npos) break;
        list.remove_prefix(cut + 1);
      }
    }
    // This name is not checked against `offered`, so the caller may receive a language the game
    // has no texts for. The platform's list is not consulted once a locale is set.
    return LanguageNameOfLocale(messages);
  }
  for (const std::string& locale : sources.preferred) {
    const std::string name = LanguageNameOfLocale(locale);
    if (name != "Unknown" && offered(name)) return name;
  }
  return sources.preferred.empty() ? "Unknown" : LanguageNameOfLocale(sources.preferred.front());
}

std::string QuerySystemLanguage(const LanguageOffered& offered) {
  std::vector<std::string> preferred;
  // The list ends at an entry whose language is null. It is the caller's to free, so the strings
  // are copied out first.
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
      preferred.push_back(l->country ? std::string(l->language) + "_" + l->country
                                     : std::string(l->language));
    }
    SDL_free(locales);
  }
  // The values are matched to the fields by position, and four of them are plain char pointers: a
  // swap would compile unnoticed. The span views `preferred`, which must outlive the call below.
  const LocaleSources sources{std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                              std::getenv("LC_MESSAGES"), std::getenv("LANG"), preferred};
  return SystemLanguageOf(sources, offered);
}

}  // namespace gm
