#include "game/game_config.h"

#include <fmt/format.h>

#include "engine/data/data_error.h"
#include "engine/data/json_file.h"

namespace gm {

GameConfig LoadGameConfig(const std::filesystem::path& dataDir) {
  const auto file = dataDir / "game.json";
  const auto doc = ReadJsonFile(file);
  GameConfig config;
  if (!doc.is_object()) throw DataError(fmt::format("{}: expected an object", file.string()));
  for (const auto& [key, value] : doc.items()) {
    if (key == "firstScene" && value.is_string()) {
      config.firstScene = value.get<std::string>();
    } else {
      throw DataError(fmt::format("{}: unknown or malformed entry \"{}\"", file.string(), key));
    }
  }
  if (config.firstScene.empty()) {
    throw DataError(fmt::format("{}: \"firstScene\" is missing", file.string()));
  }
  return config;
}

}  // namespace gm
