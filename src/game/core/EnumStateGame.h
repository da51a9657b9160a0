#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/enum_names.h"

namespace gm {

// Readers only tell Play from the rest; Menu is never assigned.
enum class EnumStateGame : std::int32_t { Play = 0, Pause = 1, Win = 2, Lose = 3, Menu = 4 };

template <>
struct EnumNames<EnumStateGame> {
  static constexpr std::array<std::string_view, 5> names = {"Play", "Pause", "Win", "Lose", "Menu"};
};

}  // namespace gm
