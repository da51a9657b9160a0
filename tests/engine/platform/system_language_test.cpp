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

TEST(SystemLanguage, TheEnvironmentDecidesInGettextsOrderThenThePlatformsList) {
  // A game with texts in German, French and English only.
  const LanguageOffered offered = [](std::string_view name) {
    return name == "German" || name == "French" || name == "English";
  };
  const std::vector<std::string> polishThenFrench = {"pl_PL", "fr_FR"};
  const std::vector<std::string> none;
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const std::vector<std::string>& preferred;
    const char* name;
  };
  const Case cases[] = {
      // LANGUAGE's first offered entry, past those not offered or not languages.
      {"pl:de_AT:fr", nullptr, nullptr, "it_IT.UTF-8", none, "German"},
      {"C::tlh:fr_CA", "ru_RU.UTF-8", nullptr, nullptr, none, "French"},
      // None of LANGUAGE offered: the messages locale's own language, offered or not.
      {"pl:ru", nullptr, nullptr, "it_IT.UTF-8", none, "Italian"},
      // LANGUAGE is not read under the C locale, nor without any locale set.
      {"de", "C", "fr_FR", nullptr, none, "Unknown"},
      {"de", nullptr, nullptr, "C.UTF-8", none, "Unknown"},
      {"de", nullptr, nullptr, nullptr, none, "Unknown"},
      // LC_ALL over LC_MESSAGES over LANG; empty counts as unset.
      {nullptr, "ru_RU.UTF-8", "fr_FR", "it_IT", none, "Russian"},
      {nullptr, "", "fr_FR", "it_IT", none, "French"},
      {"", nullptr, "", "vi_VN", none, "Vietnamese"},
      // The environment over the platform's list; the list settles on its first offered.
      {nullptr, nullptr, nullptr, "ja_JP.UTF-8", polishThenFrench, "Japanese"},
      {"de", nullptr, nullptr, nullptr, polishThenFrench, "French"},
      {nullptr, nullptr, nullptr, nullptr, std::vector<std::string>{"pl", "ko"}, "Polish"},
  };
  for (const Case& c : cases) {
    const LocaleSources sources{c.language, c.lcAll, c.lcMessages, c.lang, c.preferred};
    EXPECT_EQ(SystemLanguageOf(sources, offered), c.name)
        << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
        << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace gm
