/*
 * Builds the default request list, all in bold, whose order FindFonts keeps in its result.
 */
#include "engine/text/font_discovery.h"

namespace gm {

std::vector<FontRequest> DefaultFontChain() {
  return {{"Noto Sans", true},
          {"Noto Sans Thai", true},
          {"Noto Sans Devanagari", true},
          {"Noto Sans CJK JP", true, {"ja"}},
          {"WenQuanYi Micro Hei", true}};
}

}  // namespace gm
