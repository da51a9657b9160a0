/*
 * Turns playback requests into a bounded log stamped with the latest frame number, and keeps
 * one-shot labels in a second queue that TakeLabels empties. Music requests that change nothing
 * leave no entry, so the log shows transitions.
 */
#include "engine/audio/audio_recording.h"

#include <iterator>

namespace gm {

void RecordingAudio::Record(AudioEvent event) {
  if (events_.size() == kMaxKept) {
    events_.pop_front();
    ++droppedEvents_;
  }
  events_.push_back(std::move(event));
}

void RecordingAudio::PlayOneShot(const AudioClip& clip, float volume, std::string_view label) {
  Record({frame_, "oneshot", clip.name, std::string(label), volume});
  if (labels_.size() == kMaxKept) labels_.pop_front();
  labels_.emplace_back(label);
}

void RecordingAudio::PlayMusic(const AudioClip& clip, bool /*loop*/) {
  // Clips are compared by address. The same clip after a pause passes this test and is logged
  // again as a resume.
  if (music_ == &clip && musicPlaying_) return;
  music_ = &clip;
  musicPlaying_ = true;
  Record({frame_, "music_play", clip.name, {}, 1.0f});
}

void RecordingAudio::PauseMusic() {
  if (!musicPlaying_) return;
  musicPlaying_ = false;
  Record({frame_, "music_pause", music_->name, {}, 1.0f});
}

std::vector<std::string> RecordingAudio::TakeLabels() {
  std::vector<std::string> out(std::make_move_iterator(labels_.begin()),
                               std::make_move_iterator(labels_.end()));
  labels_.clear();
  return out;
}

}  // namespace gm
