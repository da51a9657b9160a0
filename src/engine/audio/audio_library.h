#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace gm {

// Every sound of the game, synthesized from data. Load checks all of it at once and throws on
// any fault, but synthesises nothing: a clip is made when its samples are first needed
// (AudioClip::ready starts it in the background, WaitReady makes it on the caller's thread), so
// a run that plays no sound, or only a few, pays for none or those few. Find hands out a clip at
// once. Clips keep their addresses for the library's lifetime (moves included), so backends may
// cache by pointer.
class AudioLibrary {
 public:
  // Throws std::runtime_error "<file>: clip 'x': field: problem" (or "<file>: ..." for the file).
  static AudioLibrary Load(const std::filesystem::path& file);
  // The document {"instruments": {...}, "clips": [...]}; `source` prefixes every error.
  static AudioLibrary FromJson(const nlohmann::json& doc, std::string_view source);

  AudioLibrary(AudioLibrary&&) noexcept;
  AudioLibrary& operator=(AudioLibrary&&) noexcept;
  ~AudioLibrary();

  // nullptr for an unknown name. Does not wait: the clip may not be ready yet.
  const AudioClip* Find(std::string_view name) const;
  // All clips in file order, every one made (in the background, waited for).
  const std::vector<AudioClip>& clips() const;

 private:
  struct Impl;
  explicit AudioLibrary(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace gm
