#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace gm {

// Where the game's sounds go: a real device, or a recording for headless runs.
// Clips must outlive the backend (backends may cache per clip).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // One-shot at full volume (volume 0..1). `label` says which game operation asked (recorded in
  // headless runs).
  virtual void PlayOneShot(const AudioClip& clip, float volume, std::string_view label) = 0;
  // Starts, or resumes when the same clip is paused.
  virtual void PlayMusic(const AudioClip& clip, bool loop) = 0;
  virtual void PauseMusic() = 0;
  virtual bool MusicPlaying() const = 0;
  // Window focus lost/regained: everything pauses/resumes.
  virtual void SetDevicePaused(bool paused) = 0;
  // The player's volumes of the music and of the one-shots, 0..1, applied to what is sounding.
  virtual void SetVolumes(float music, float effects) = 0;
  // The engine tells the current frame number.
  virtual void SetFrame(std::uint64_t frame) = 0;
};

}  // namespace gm
