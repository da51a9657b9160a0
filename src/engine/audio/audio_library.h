#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace gm {

// Every sound of the game, synthesized from data. Load checks all of it at once and throws on
// any fault; the rendering then runs on worker threads so start-up goes on meanwhile: Find hands
// out a clip at once, and its user waits for it (AudioClip::ready, WaitReady) only when it
// needs the samples. Clips keep their addresses for the library's lifetime (moves included), so
// backends may cache by pointer.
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
  // All clips in file order, once rendered.
  const std::vector<AudioClip>& clips() const;

 private:
  struct Impl;
  explicit AudioLibrary(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace gm
