/*
 * Converts text between UTF-8 and code points. DecodeUtf8 asks Classify what each lead byte
 * promises, then gathers the continuation bytes, putting U+FFFD where the bytes break the rules.
 * AppendUtf8 goes the other way and does no checking of its own.
 */
#include "engine/text/utf8.h"

#include <cstdint>

namespace gm {
namespace {

struct LeadByte {
  int length;              // bytes in the whole sequence; 0 for a byte that cannot start one
  std::uint8_t low, high;  // allowed range of the second byte (rules out overlongs, surrogates)
  char32_t bits;           // payload bits of the lead byte
};

// The second byte's range does the checks that need more than the lead byte: after E0 it starts at
// A0, as less would encode a value below 0x800, and after F4 it stops at 8F, which caps values at
// U+10FFFF.
LeadByte Classify(std::uint8_t b) {
  if (b < 0x80) return {1, 0, 0, b};
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF, b & 0x1Fu};
  if (b == 0xE0) return {3, 0xA0, 0xBF, b & 0x0Fu};
  if (b == 0xED) return {3, 0x80, 0x9F, b & 0x0Fu};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF, b & 0x0Fu};
  if (b == 0xF0) return {4, 0x90, 0xBF, b & 0x07u};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF, b & 0x07u};
  if (b == 0xF4) return {4, 0x80, 0x8F, b & 0x07u};
  return {0, 0, 0, 0};
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const LeadByte lead = Classify(static_cast<std::uint8_t>(utf8[i]));
    ++i;
    if (lead.length == 0) {
      out.push_back(kReplacementChar);
      continue;
    }
    char32_t cp = lead.bits;
    int taken = 1;
    // For E2 82 AC, cp goes from 0x02 to 0x82 to 0x20AC. In E2 82 41 the 41 does not fit, so the
    // result is U+FFFD followed by "A".
    for (; taken < lead.length && i < utf8.size(); ++taken, ++i) {
      const auto b = static_cast<std::uint8_t>(utf8[i]);
      const bool fits = taken == 1 ? (b >= lead.low && b <= lead.high) : (b >= 0x80 && b <= 0xBF);
      if (!fits) break;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    // A cut-short sequence is one replacement; the byte that broke it starts afresh.
    out.push_back(taken == lead.length ? cp : kReplacementChar);
  }
  return out;
}

// Keeps what out already holds, so a caller reusing a buffer clears it first. U+1F600 becomes F0
// 9F 98 80.
void AppendUtf8(std::u32string_view text, std::string& out) {
  for (const char32_t cp : text) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
}

}  // namespace gm
