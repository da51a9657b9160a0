/*
 * Reads game.json from the data directory into a GameConfig and refuses entries it does not know,
 * so a mistyped key stops the load instead of being ignored. LoadGameConfig walks the entries once
 * and passes the links and the store identifier, each with its own check, to a shared lambda. The
 * first scene is the one required entry and is checked after the loop.
 */
#include "game/game_config.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/data/data_error.h"
#include "engine/data/json_file.h"

namespace gm {

namespace {

bool IsWebAddress(const std::string& v) {
  return (v.starts_with("https://") || v.starts_with("http://")) && !v.ends_with("/") &&
         std::none_of(v.begin(), v.end(), [](unsigned char c) { return c <= ' ' || c >= 127; });
}

// A store identifier such as "com.example.game".
bool IsAppId(const std::string& v) {
  return !v.empty() && std::all_of(v.begin(), v.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_';
  });
}

// A file name in data/scenes: letters, digits, "_" and "-", and "." inside.
bool IsSceneName(const std::string& v) {
  // The empty test comes first because front() and back() need at least one character.
  return !v.empty() && v.front() != '.' && v.back() != '.' && v.find("..") == std::string::npos &&
         std::all_of(v.begin(), v.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '_' || c == '-' || c == '.';
         });
}

}  // namespace

GameConfig LoadGameConfig(const std::filesystem::path& dataDir) {
  const auto file = dataDir / "game.json";
  const auto doc = ReadJsonFile(file);
  GameConfig config;
  if (!doc.is_object()) throw DataError(fmt::format("{}: expected an object", file.string()));
  auto text = [&](const std::string& key, const nlohmann::json& value,
                  bool (*valid)(const std::string&), const char* what) {
    // The type is tested before get<std::string>(), which would otherwise throw the JSON library's
    // own exception instead of a DataError.
    if (!value.is_string() || !valid(value.get<std::string>())) {
      throw DataError(fmt::format("{}: \"{}\" must be {}", file.string(), key, what));
    }
    return value.get<std::string>();
  };
  for (const auto& [key, value] : doc.items()) {
    // A firstScene that is not a string falls through to the last branch and is reported as
    // malformed.
    if (key == "firstScene" && value.is_string()) {
      config.firstScene = value.get<std::string>();
    } else if (key == "storeAddress" || key == "socialAddress") {
      (key == "storeAddress" ? config.storeAddress : config.socialAddress) =
          text(key, value, IsWebAddress, "a web address without a trailing \"/\"");
    } else if (key == "storeAppId") {
      config.storeAppId =
          text(key, value, IsAppId, "an identifier of letters, digits, \".\" and \"_\"");
    } else {
      throw DataError(fmt::format("{}: unknown or malformed entry \"{}\"", file.string(), key));
    }
  }
  // An entry holding an empty string counts as missing as well.
  if (config.firstScene.empty()) {
    throw DataError(fmt::format("{}: \"firstScene\" is missing", file.string()));
  }
  // Checked here, not by the scene loader later, so that the message points at this file.
  if (!IsSceneName(config.firstScene)) {
    throw DataError(fmt::format("{}: \"firstScene\" must be a scene's name, got \"{}\"",
                                file.string(), ClipText(config.firstScene)));
  }
  return config;
}

}  // namespace gm
