#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace gm {

// Device facts and services the game may ask for.
struct Platform {
  // As the device names it: "English", "German", "Vietnamese", ...
  std::string systemLanguage = "English";
  Vec2 screenSize{540, 960};
  // Returns true when the request was handed on (not proof that anything opened).
  std::function<bool(std::string_view url)> openUrl;
  std::vector<std::string> openedUrls;
  bool quitRequested = false;

  bool OpenUrl(std::string_view url) {
    openedUrls.emplace_back(url);
    return openUrl ? openUrl(url) : false;
  }
  void Quit() { quitRequested = true; }
};

// The device's language name for an ISO 639 code ("de" -> "German"); "English" when unknown.
std::string LanguageNameForCode(std::string_view code);

}  // namespace gm
