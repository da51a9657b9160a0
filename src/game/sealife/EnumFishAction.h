#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/enum_names.h"

namespace gm {

// A fish's behaviour: swimming, on the hook, (never entered), flying to the basket.
enum class EnumFishAction : std::int32_t { Boi = 0, CanCau = 1, DopMoi = 2, NhayVaoGio = 3 };

template <>
struct EnumNames<EnumFishAction> {
  static constexpr std::array<std::string_view, 4> names = {"Boi", "CanCau", "DopMoi",
                                                            "NhayVaoGio"};
};

}  // namespace gm
