#pragma once

#include <span>
#include <string>
#include <string_view>

namespace gm {

// The language a locale names, as the device would call it: "German", "Norwegian", ...;
// Chinese is "ChineseSimplified" or "ChineseTraditional" when the locale gives a script (Hans,
// Hant) or a region that implies one (CN and SG; TW, HK and MO), plain "Chinese" otherwise.
// "Unknown" for C, POSIX, an empty text or a language the game has no name for.
// Takes BCP 47 and POSIX forms: "de", "pt-BR", "zh-Hant-TW", "de_DE.UTF-8@euro".
std::string LanguageNameOfLocale(std::string_view locale);

// The device's language from its preferred locales (first is most preferred) or, when there
// are none, from LC_ALL and then LANG (either may be null or empty).
std::string SystemLanguageOf(std::span<const std::string> preferred, const char* lcAll,
                             const char* lang);

// SDL's preferred locales and the environment of this process.
std::string QuerySystemLanguage();

}  // namespace gm
