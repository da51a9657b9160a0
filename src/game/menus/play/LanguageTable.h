#pragma once

#include <array>
#include <string_view>

namespace gm {

// The game's languages by index, as saved under Key_Language, and their culture codes.
inline constexpr std::array<std::string_view, 19> kCultureCodes = {
    "zh-CN", "da", "nl", "en", "fr", "de", "hi-IN", "id", "it-IT", "ja-JP",
    "ko",    "ms", "no", "pt", "ru", "es", "th-TH", "tr", "vi"};

inline constexpr int kEnglishIndex = 3;

// The culture code of a language index; empty for an index outside the table.
std::string_view CultureCodeOf(int index);

// The index a device language starts the game in. Chinese and Simplified Chinese choose
// Chinese (Traditional Chinese stays English); Hindi and Malay are never chosen by default;
// everything else unnamed here is English.
int DefaultLanguageIndex(std::string_view systemLanguage);

// True when a device language starts the game in itself (English included): where a device's
// list of preferred languages settles.
bool StartsInItself(std::string_view systemLanguage);

}  // namespace gm
