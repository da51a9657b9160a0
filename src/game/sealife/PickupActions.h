#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/enum_names.h"

namespace gm {

// The states of the things the hook brings up. Every kind has its own enum, but 0 is always
// riding on the hook and 1 flying to the basket; 2 is the kind's free motion (the caught pearl
// has none: its `stop` is never entered).
enum class ClockAction : std::int32_t { moveLuoiCau = 0, moveGioCa = 1, move = 2 };
enum class ItemSpeedAction : std::int32_t { moveLuoiCau = 0, moveGioCa = 1, moveUp = 2 };
enum class SaoBienAction : std::int32_t { moveLuoiCau = 0, moveGioCa = 1, moveUp = 2 };
enum class TraiAction : std::int32_t { moveLuoiCau = 0, moveGioCa = 1, stop = 2 };
// A bomb never rides or flies: it stays in `move` for its whole life.
enum class BomAction : std::int32_t { moveLuoiCau = 0, moveGioCa = 1, move = 2 };

template <>
struct EnumNames<ClockAction> {
  static constexpr std::array<std::string_view, 3> names = {"moveLuoiCau", "moveGioCa", "move"};
};
template <>
struct EnumNames<ItemSpeedAction> {
  static constexpr std::array<std::string_view, 3> names = {"moveLuoiCau", "moveGioCa", "moveUp"};
};
template <>
struct EnumNames<SaoBienAction> {
  static constexpr std::array<std::string_view, 3> names = {"moveLuoiCau", "moveGioCa", "moveUp"};
};
template <>
struct EnumNames<TraiAction> {
  static constexpr std::array<std::string_view, 3> names = {"moveLuoiCau", "moveGioCa", "stop"};
};
template <>
struct EnumNames<BomAction> {
  static constexpr std::array<std::string_view, 3> names = {"moveLuoiCau", "moveGioCa", "move"};
};

}  // namespace gm
