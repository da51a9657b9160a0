#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/enum_names.h"

namespace gm {

// The rig action held by the line: idle, dropping, pulling.
enum class TypeAction : std::int32_t { Nghi = 0, ThaCau = 1, KeoCau = 2 };

template <>
struct EnumNames<TypeAction> {
  static constexpr std::array<std::string_view, 3> names = {"Nghi", "ThaCau", "KeoCau"};
};

}  // namespace gm
