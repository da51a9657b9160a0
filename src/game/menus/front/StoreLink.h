#pragma once

#include <string_view>

namespace gm {

// The game's page in the app store, opened by the like and rate buttons.
inline constexpr std::string_view linkRate =
    "https://play.google.com/store/apps/details?id=com.gillmarsh.fishing";

}  // namespace gm
