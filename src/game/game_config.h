#pragma once

#include <filesystem>
#include <string>

namespace gm {

// Game-wide designer values from data/game.json.
struct GameConfig {
  std::string firstScene;
};

// Throws DataError naming the file and the entry.
GameConfig LoadGameConfig(const std::filesystem::path& dataDir);

}  // namespace gm
