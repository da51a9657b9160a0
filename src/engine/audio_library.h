#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_clip.h"

namespace gm {

// Every sound of the game, synthesized from data when loaded. Clips keep their addresses for
// the library's lifetime (moves included), so backends may cache by pointer.
class AudioLibrary {
 public:
  // Throws std::runtime_error "<file>: clip 'x': field: problem" (or "<file>: ..." for the file).
  static AudioLibrary Load(const std::filesystem::path& file);
  // The document {"instruments": {...}, "clips": [...]}; `source` prefixes every error.
  static AudioLibrary FromJson(const nlohmann::json& doc, std::string_view source);

  const AudioClip* Find(std::string_view name) const;
  const std::vector<AudioClip>& clips() const { return clips_; }

 private:
  std::vector<AudioClip> clips_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace gm
