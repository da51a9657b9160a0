#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace gm {

// Device facts and services the game may ask for.
struct Platform {
  // As the device names it: "English", "German", "ChineseSimplified", "Unknown", ... (see
  // system_language.h).
  std::string systemLanguage = "English";
  Vec2 screenSize{540, 960};
  // Returns true when the request was handed on (not proof that anything opened).
  std::function<bool(std::string_view url)> openUrl;
  // The hosts a link may open (see WhyNotOpened): the game's own, set by the app.
  std::vector<std::string> linkHosts;
  std::vector<std::string> openedUrls;
  bool quitRequested = false;

  bool OpenUrl(std::string_view url) {
    openedUrls.emplace_back(url);
    return openUrl ? openUrl(url) : false;
  }
  void Quit() { quitRequested = true; }
};

}  // namespace gm
