#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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
// as made, device pause included; music counts as playing until the game pauses it. It keeps
// the latest kMaxKept events and labels, so that a long run stays small.
class RecordingAudio final : public AudioBackend {
 public:
  static constexpr std::size_t kMaxKept = 10'000;

  void PlayOneShot(const AudioClip& clip, float volume, std::string_view label) override;
  // Records "music_play" only when it starts, switches or resumes the music.
  void PlayMusic(const AudioClip& clip, bool loop) override;
  // Records "music_pause" only when music was playing.
  void PauseMusic() override;
  bool MusicPlaying() const override { return musicPlaying_; }
  void SetDevicePaused(bool paused) override { devicePaused_ = paused; }
  void SetVolumes(float music, float effects) override {
    musicVolume_ = music;
    effectsVolume_ = effects;
  }
  void SetFrame(std::uint64_t frame) override { frame_ = frame; }

  // The latest events, oldest first; `droppedEvents` older ones were not kept.
  const std::deque<AudioEvent>& events() const { return events_; }
  std::size_t droppedEvents() const { return droppedEvents_; }
  bool devicePaused() const { return devicePaused_; }
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }
  // Labels of the one-shots played since the last call, one per play, in order (the latest
  // kMaxKept of them).
  std::vector<std::string> TakeLabels();

 private:
  std::deque<AudioEvent> events_;
  std::deque<std::string> labels_;
  std::size_t droppedEvents_ = 0;
  void Record(AudioEvent event);
  const AudioClip* music_ = nullptr;
  bool musicPlaying_ = false;
  bool devicePaused_ = false;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  std::uint64_t frame_ = 0;
};

}  // namespace gm
