#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/sprite.h"
#include "engine/scene/world.h"

namespace gm {

// The sprites of data/art: NAME.svg, with pixelsPerUnit and pivot from data/art/sprites.json
// ({"pixelsPerUnit": 30, "pivot": [x, y], "sprites": {"NAME": {"pixelsPerUnit", "pivot"}}}, every
// part optional: the top level gives the defaults, a sprite's entry overrides them; without
// the file every sprite has 30 pixels per unit and its pivot in the centre). Loaded on first
// use and kept.
class SpriteLibrary {
 public:
  // Reads sprites.json when there is one; throws DataError naming the file and the entry.
  explicit SpriteLibrary(std::filesystem::path artDir);
  ~SpriteLibrary();

  // Throws DataError when the picture is missing or declares no size.
  const Sprite& Get(std::string_view name);

 private:
  struct Settings {
    float pixelsPerUnit = 30;
    Vec2 pivot{0.5f, 0.5f};
  };
  using Map = std::unordered_map<std::string, Settings, StringHash, std::equal_to<>>;

  std::filesystem::path artDir_;
  Settings defaults_;
  Map settings_;
  std::unordered_map<std::string, std::unique_ptr<Sprite>, StringHash, std::equal_to<>> sprites_;

  static Settings ReadSettings(const Json& j, Settings base, const std::string& where);
};

}  // namespace gm
