/*
 * Reads data files on first request and returns the kept object afterwards. Templates and
 * resources share one map, told apart by "folder/name" keys, and each is held through its own
 * pointer, so references handed out stay good as the map grows.
 */
#include "engine/data/resources.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/audio/audio_library.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "engine/render/sprite_library.h"

namespace gm {

Resources::Resources(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

// Defined here because deleting the two libraries needs their complete types, which the header
// only declares.
Resources::~Resources() = default;

std::filesystem::path Resources::DataFile(std::string_view folder, std::string_view name,
                                          std::string_view extension) const {
  const std::filesystem::path rel(name);
  bool safe = !name.empty() && rel.is_relative();
  // Compares whole path parts: "UI/TextScore" and "a..b" pass, "a/../b" does not.
  for (const auto& part : rel) {
    if (part == ".." || part == ".") safe = false;
  }
  if (!safe) throw DataError(fmt::format("'{}' is not a valid {} name", name, folder));
  return dataDir_ / folder / (std::string(name) + std::string(extension));
}

const Template& Resources::Load(std::string_view folder, std::string_view name) {
  const std::string key = fmt::format("{}/{}", folder, name);
  if (auto it = templates_.find(key); it != templates_.end()) return *it->second;
  auto t = std::make_unique<Template>();
  t->name = std::string(name);
  t->file = DataFile(folder, name, ".json");
  t->root = ReadJsonFile(t->file);
  const Template& ref = *t;
  // Stored before validation, so a validator that asks for this same template gets it from the map
  // instead of reading it again without end.
  templates_.emplace(key, std::move(t));
  if (validate_) {
    try {
      validate_(ref);
    } catch (...) {
      // Forgets the rejected template; the next request reads and checks the file afresh.
      templates_.erase(key);
      throw;
    }
  }
  return ref;
}

const Template& Resources::GetTemplate(std::string_view name) { return Load("templates", name); }

const Template& Resources::GetResource(std::string_view path) { return Load("resources", path); }

AudioLibrary& Resources::audio() {
  if (!audio_) {
    audio_ = std::make_unique<AudioLibrary>(AudioLibrary::Load(dataDir_ / "audio" / "clips.json"));
  }
  return *audio_;
}

const AudioClip* Resources::Clip(std::string_view name) { return audio().Find(name); }

const gm::Sprite* Resources::Sprite(std::string_view name) {
  if (!sprites_) sprites_ = std::make_unique<SpriteLibrary>(dataDir_ / "art");
  return &sprites_->Get(name);
}

}  // namespace gm
