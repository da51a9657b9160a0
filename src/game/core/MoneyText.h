#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gm {

// U+2212, the minus sign that begins every loss.
inline constexpr std::string_view kMinusSign = "\u2212";

// Every money text of the game: "$" and the decimal amount, without grouping. A negative amount
// reads "−$30" (with U+2212, the minus sign), never "$-30".
std::string MoneyText(std::int64_t amount);
// A change of money: "+$60", "−$30"; nothing changed reads "+$0".
std::string MoneyChangeText(std::int64_t change);

}  // namespace gm
