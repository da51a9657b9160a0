#pragma once

#include <functional>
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

// Where a device tells which languages its user reads.
struct LocaleSources {
  // LANGUAGE: a colon list, most wanted first ("de_AT:de:en"). As gettext reads it: only while
  // the messages locale (below) is set to something other than C or POSIX.
  const char* language = nullptr;
  // The messages locale: the first of these that is set and not empty.
  const char* lcAll = nullptr;
  const char* lcMessages = nullptr;
  const char* lang = nullptr;
  // The platform's own list (SDL's preferred locales), most wanted first: asked only when the
  // environment names no locale at all.
  std::span<const std::string> preferred;
};

// Whether the game has texts in a language, named as LanguageNameOfLocale names it.
using LanguageOffered = std::function<bool(std::string_view)>;

// The device's language in gettext's order: the first language of LANGUAGE the game offers;
// else the messages locale's language ("Unknown" for C and POSIX, which ask for no
// translation); with no locale set, the first language of the platform's list the game offers,
// or the list's first; "Unknown" when nothing says.
std::string SystemLanguageOf(const LocaleSources& sources, const LanguageOffered& offered);

// This process's environment, then SDL's preferred locales.
std::string QuerySystemLanguage(const LanguageOffered& offered);

}  // namespace gm
