#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace gm {

struct AudioEvent {
  std::uint64_t frame = 0;
  std::string kind;  // "oneshot", "music_play", "music_pause"
  std::string clip;
  std::string label;  // one-shots only
  float volume = 1.0f;
};

// Headless backend: plays nothing and writes down what the game asked for. It records requests
// as made, device pause included; music counts as playing until the game pauses it.
class RecordingAudio final : public AudioBackend {
 public:
  void PlayOneShot(const AudioClip& clip, float volume, std::string_view label) override;
  // Records "music_play" only when it starts, switches or resumes the music.
  void PlayMusic(const AudioClip& clip, bool loop) override;
  // Records "music_pause" only when music was playing.
  void PauseMusic() override;
  bool MusicPlaying() const override { return musicPlaying_; }
  void SetDevicePaused(bool paused) override { devicePaused_ = paused; }
  void SetFrame(std::uint64_t frame) override { frame_ = frame; }

  const std::vector<AudioEvent>& events() const { return events_; }
  bool devicePaused() const { return devicePaused_; }
  // Labels of the one-shots played since the last call, one per play, in order.
  std::vector<std::string> TakeLabels();

 private:
  std::vector<AudioEvent> events_;
  std::vector<std::string> labels_;
  const AudioClip* music_ = nullptr;
  bool musicPlaying_ = false;
  bool devicePaused_ = false;
  std::uint64_t frame_ = 0;
};

}  // namespace gm
