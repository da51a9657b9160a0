#pragma once

#include <filesystem>
#include <string>

namespace gm {

// Game-wide designer values from data/game.json.
struct GameConfig {
  std::string firstScene;
  // Where the game links to: the app store's web address and the game's identifier there,
  // and the social network's web address (addresses without a trailing "/").
  std::string storeAddress;
  std::string storeAppId;
  std::string socialAddress;
};

// Throws DataError naming the file and the entry.
GameConfig LoadGameConfig(const std::filesystem::path& dataDir);

}  // namespace gm
