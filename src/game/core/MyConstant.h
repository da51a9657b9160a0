#pragma once

#include <string_view>

namespace gm {

// Names of the saved keys, and the coins a successful share brings.
struct MyConstant {
  static constexpr std::string_view keyCoin = "coin";
  static constexpr std::string_view keyLevelNow = "levelNow";
  static constexpr std::string_view Key_level_now = keyLevelNow;
  static constexpr std::string_view keyLevelMax = "levelMax";
  static constexpr std::string_view keyNumberLevel = "numberLevel";
  static constexpr std::string_view keyIndexHockSize = "keyIndexHockSize";
  static constexpr std::string_view keyIndexLength = "keyIndexLength";
  static constexpr std::string_view keyIndexOfflineEarn = "keyIndexOfflineEarn";
  static constexpr std::string_view keyLuoiCauTypeNow = "typeLuoiCauNow";
  static constexpr std::string_view keyLuoiCau1 = "luoiCau1";
  static constexpr std::string_view keyLuoiCau2 = "luoiCau2";
  static constexpr std::string_view keyLuoiCau3 = "luoiCau3";
  static constexpr std::string_view keyLuoiCau4 = "luoiCau4";
  static constexpr std::string_view keyLuoiCau5 = "luoiCau5";
  static constexpr std::string_view keyLuoiCau6 = "luoiCau6";
  static constexpr std::string_view keyDayLastPlay = "keyDayLastPlay";
  static constexpr std::string_view keyNumberPlay = "keyNumberPlay";
  static constexpr std::string_view keySound = "keysound";
  // The player's volumes of the music and of the sound effects, in steps: 0 (silent) to
  // kVolumeSteps (full, also when missing).
  static constexpr std::string_view keyMusicVolume = "keyMusicVolume";
  static constexpr std::string_view keyEffectsVolume = "keyEffectsVolume";
  static constexpr int kVolumeSteps = 10;
  static constexpr std::string_view Key_Language = "Key_Language";
  // Set once the player picks a language in the list, so that a chosen Chinese (index 0) is
  // not taken for "no language chosen yet" at the next start.
  static constexpr std::string_view Key_LanguageChosen = "Key_LanguageChosen";
  static constexpr std::string_view Key_Rate_Number = "Rate_number";
  static constexpr std::string_view keyFirstTimeAskAge = "firsTimeAskAge";
  static constexpr int coinRewardShareFace = 200;
};

}  // namespace gm
