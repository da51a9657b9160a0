/*
 * Checks how a locale string becomes an English language name, and which of several sources
 * supplies the locale. The sources are passed as arguments, so no test depends on the machine's
 * own settings.
 */
#include "engine/platform/system_language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gm {
namespace {

TEST(SystemLanguage, LocalesAreNamedInEitherForm) {
  struct Case {
    const char* locale;
    const char* name;
  };
  // Letter case, the separator, the encoding and the part after @ make no difference. Chinese
  // alone needs more than the language code: a script or region picks Simplified or Traditional,
  // and plain zh stays "Chinese".
  const Case cases[] = {
      {"de", "German"},
      {"de_DE.UTF-8", "German"},
      {"de_AT.UTF-8@euro", "German"},
      {"pt-BR", "Portuguese"},
      {"nb_NO", "Norwegian"},
      {"nn", "Norwegian"},
      {"ja_JP", "Japanese"},
      {"TH-th", "Thai"},
      {"hi_IN", "Hindi"},
      {"ms_MY", "Malay"},
      {"pl_PL", "Polish"},
      {"zh", "Chinese"},
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh-Hans", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh-TW", "ChineseTraditional"},
      {"zh_Hant_HK", "ChineseTraditional"},
      {"C", "Unknown"},
      {"POSIX", "Unknown"},
      {"", "Unknown"},
      {"tlh", "Unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageNameOfLocale(c.locale), c.name) << c.locale;
}

TEST(SystemLanguage, PreferredLocalesComeFirstThenLcAllThenLang) {
  const std::vector<std::string> french = {"fr_FR", "de_DE"};
  const std::vector<std::string> none;
  EXPECT_EQ(SystemLanguageOf(french, "ru_RU.UTF-8", "it_IT.UTF-8"), "French");
  EXPECT_EQ(SystemLanguageOf(none, "ru_RU.UTF-8", "it_IT.UTF-8"), "Russian");
  // An empty LC_ALL is passed over just as a null one is, so LANG decides.
  EXPECT_EQ(SystemLanguageOf(none, "", "it_IT.UTF-8"), "Italian");
  EXPECT_EQ(SystemLanguageOf(none, nullptr, "vi_VN"), "Vietnamese");
  EXPECT_EQ(SystemLanguageOf(none, nullptr, nullptr), "Unknown");
}

}  // namespace
}  // namespace gm
