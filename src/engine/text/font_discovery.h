#pragma once

#include <span>
#include <string>
#include <vector>

namespace gm {

class Log;

// One family of the fallback chain, as asked of fontconfig.
struct FontRequest {
  std::string family;
  bool bold = false;
  // Languages (culture codes or their first part: "ja" is "ja-JP" too) the face draws for;
  // empty for every language. Japanese and Chinese share characters but not their forms.
  std::vector<std::string> languages;
};

// A font file fontconfig found for a request.
struct FoundFont {
  std::string family;
  std::string file;
  int index = 0;                       // face inside a collection (.ttc)
  bool syntheticBold = false;          // bold was asked for but the family has no bold face
  std::vector<std::string> languages;  // as requested
};

// The game's chain: Noto Sans Bold for Latin, Cyrillic, Greek and Vietnamese, then Thai,
// Devanagari, Noto Sans CJK JP for Japanese only, and WenQuanYi Micro Hei for Chinese, Korean
// and the Han characters of every other language.
std::vector<FontRequest> DefaultFontChain();

// Each request that fontconfig can satisfy with that very family, in order. Families that are
// not installed are logged and left out; throws std::runtime_error naming every family when
// none is found.
std::vector<FoundFont> FindFonts(std::span<const FontRequest> chain, Log& log);

}  // namespace gm
