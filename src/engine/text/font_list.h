#pragma once

#include <filesystem>
#include <vector>

#include "engine/text/font_discovery.h"

namespace gm {

// The fonts a build carries with it instead of asking fontconfig, as tools/cut_fonts.py lists
// them in fonts.json: the game's chain in order, each file in the list's folder. Throws
// DataError naming the list and the entry it cannot use.
std::vector<FoundFont> ReadFontList(const std::filesystem::path& file);

}  // namespace gm
