/*
 * Maps a culture code such as "zh-CN" to an English language name by looking up the part before
 * the first "-" or "_" in a fixed table, with "English" for a code the table lacks.
 */
#include "engine/platform/platform.h"

#include <array>
#include <utility>

namespace gm {

std::string LanguageNameForCode(std::string_view code) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 42> kNames{{
      {"af", "Afrikaans"},     {"ar", "Arabic"},     {"eu", "Basque"},    {"be", "Belarusian"},
      {"bg", "Bulgarian"},     {"ca", "Catalan"},    {"zh", "Chinese"},   {"cs", "Czech"},
      {"da", "Danish"},        {"nl", "Dutch"},      {"en", "English"},   {"et", "Estonian"},
      {"fo", "Faroese"},       {"fi", "Finnish"},    {"fr", "French"},    {"de", "German"},
      {"el", "Greek"},         {"he", "Hebrew"},     {"hu", "Hungarian"}, {"is", "Icelandic"},
      {"id", "Indonesian"},    {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},
      {"lv", "Latvian"},       {"lt", "Lithuanian"}, {"no", "Norwegian"}, {"nb", "Norwegian"},
      {"pl", "Polish"},        {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},
      {"sr", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"}, {"es", "Spanish"},
      {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},   {"uk", "Ukrainian"},
      {"vi", "Vietnamese"},    {"hi", "Hindi"},
  }};
  // Without a separator find_first_of gives npos, and substr then keeps the whole text: "pt-BR"
  // becomes "pt", "de" stays "de". The comparison below is case-sensitive, so "DE" matches no
  // entry and ends as English.
  const std::string_view base = code.substr(0, code.find_first_of("-_"));
  for (const auto& [c, name] : kNames) {
    if (c == base) return std::string(name);
  }
  return "English";
}

}  // namespace gm
