#include "engine/audio/audio_recording.h"

namespace gm {

void RecordingAudio::PlayOneShot(const AudioClip& clip, float volume, std::string_view label) {
  events_.push_back({frame_, "oneshot", clip.name, std::string(label), volume});
  labels_.emplace_back(label);
}

void RecordingAudio::PlayMusic(const AudioClip& clip, bool /*loop*/) {
  if (music_ == &clip && musicPlaying_) return;
  music_ = &clip;
  musicPlaying_ = true;
  events_.push_back({frame_, "music_play", clip.name, {}, 1.0f});
}

void RecordingAudio::PauseMusic() {
  if (!musicPlaying_) return;
  musicPlaying_ = false;
  events_.push_back({frame_, "music_pause", music_->name, {}, 1.0f});
}

std::vector<std::string> RecordingAudio::TakeLabels() {
  std::vector<std::string> out;
  out.swap(labels_);
  return out;
}

}  // namespace gm
