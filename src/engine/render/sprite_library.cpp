/*
 * Serves sprites by name, combining an SVG file with the scale and pivot set for it. The
 * constructor reads all the settings once; Get loads a picture on its first request, applies the
 * sprite's own settings or else the defaults, and keeps the result. Sprites are never removed
 * here, so references and index numbers stay valid as long as the library lives.
 */
#include "engine/render/sprite_library.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/data/codec.h"
#include "engine/data/data_error.h"
#include "engine/data/data_file.h"
#include "engine/data/json_file.h"
#include "engine/data/svg_check.h"
#include "engine/render/svg_size.h"

namespace gm {

SpriteLibrary::SpriteLibrary(std::filesystem::path artDir) : artDir_(std::move(artDir)) {
  const auto file = artDir_ / "sprites.json";
  if (!std::filesystem::exists(file)) return;
  const Json doc = ReadJsonFile(file);
  const std::string label = file.string();
  if (!doc.is_object()) throw DataError(fmt::format("{}: expected an object", label));
  // The top level holds the defaults and the "sprites" table.
  Json defaults = doc;
  // ReadSettings rejects unknown keys, so the table has to go first. The defaults are then
  // complete before any sprite's entry starts from them: with 50 pixels per unit at the top level,
  // an entry giving only a pivot still gets 50.
  defaults.erase("sprites");
  defaults_ = ReadSettings(defaults, defaults_, label);
  if (const auto it = doc.find("sprites"); it != doc.end()) {
    if (!it->is_object()) throw DataError(fmt::format("{}: \"sprites\" must be an object", label));
    for (const auto& [name, value] : it->items()) {
      settings_[name] = ReadSettings(value, defaults_, fmt::format("{}: sprites.{}", label, name));
    }
  }
}

SpriteLibrary::~SpriteLibrary() = default;

// Works on its own copy of `base` and overwrites just the keys present in `j`, so absent ones keep
// the base's value. An unknown key throws, which makes a misspelt setting stop the load instead of
// being ignored.
SpriteLibrary::Settings SpriteLibrary::ReadSettings(const Json& j, Settings base,
                                                    const std::string& where) {
  if (!j.is_object()) throw DataError(fmt::format("{}: expected an object", where));
  for (const auto& [key, value] : j.items()) {
    if (key == "pixelsPerUnit") {
      // The negated comparisons also turn down NaN, and the upper bound is tested on the double,
      // before it is narrowed to float.
      if (!value.is_number() || !(value.get<double>() > 0) ||
          !(value.get<double>() <= codec_detail::kMaxFloatField)) {
        throw DataError(fmt::format("{}: pixelsPerUnit must be a number above 0", where));
      }
      base.pixelsPerUnit = value.get<float>();
    } else if (key == "pivot") {
      if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
          !value[1].is_number()) {
        throw DataError(fmt::format("{}: pivot must be [x, y]", where));
      }
      // ReadFloat's error is caught to prefix it with the file and entry it came from.
      try {
        base.pivot = {codec_detail::ReadFloat(value[0]), codec_detail::ReadFloat(value[1])};
      } catch (const DataError& e) {
        throw DataError(fmt::format("{}: pivot: {}", where, e.what()));
      }
    } else {
      throw DataError(fmt::format("{}: unknown key \"{}\"", where, key));
    }
  }
  return base;
}

// A sprite enters the map only after every check has passed, so a failed call leaves nothing
// behind and the next one tries the file again.
const Sprite& SpriteLibrary::Get(std::string_view name) {
  if (const auto it = sprites_.find(name); it != sprites_.end()) return *it->second;
  const std::filesystem::path rel(name);
  // Names may contain subfolders, such as "ui/button", but an absolute path or a "." or ".." part
  // is refused, so that the joined path stays under artDir_ as written.
  bool safe = !name.empty() && rel.is_relative();
  for (const auto& part : rel) {
    if (part == ".." || part == ".") safe = false;
  }
  if (!safe) throw DataError(fmt::format("'{}' is not a valid sprite name", name));
  auto sprite = std::make_unique<Sprite>();
  sprite->name = std::string(name);
  sprite->file = artDir_ / (sprite->name + ".svg");
  try {
    sprite->svg = ReadDataFile(sprite->file);
  } catch (const DataError& e) {
    throw DataError(fmt::format("no sprite \"{}\": {}", name, e.what()));
  }
  CheckSvgNumbers(sprite->svg, sprite->file.string());
  const auto size = SvgSize(sprite->svg);
  if (!size) {
    throw DataError(fmt::format("{}: not an SVG picture with a width and height or a viewBox",
                                sprite->file.string()));
  }
  sprite->pixelSize = *size;
  const auto s = settings_.find(name);
  const Settings& settings = s == settings_.end() ? defaults_ : s->second;
  sprite->pixelsPerUnit = settings.pixelsPerUnit;
  sprite->pivot = settings.pivot;
  // Taken before the insertion, so the first sprite gets 0, the second 1, with no gaps.
  sprite->index = static_cast<int>(sprites_.size());
  // The reference is to the heap object, which stays put when its unique_ptr moves into the map
  // and when the map later rehashes.
  const Sprite& ref = *sprite;
  sprites_.emplace(sprite->name, std::move(sprite));
  return ref;
}

}  // namespace gm
