#pragma once

#include <string>
#include <string_view>

namespace gm {

inline constexpr char32_t kReplacementChar = U'\uFFFD';

// Code points of a UTF-8 string; each maximal invalid byte sequence (stray continuation byte,
// truncated or overlong sequence, surrogate, value past U+10FFFF) becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

// Appends the UTF-8 form of the code points to out.
void AppendUtf8(std::u32string_view text, std::string& out);

}  // namespace gm
