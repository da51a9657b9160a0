#pragma once

#include <memory>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_limiter.h"
#include "engine/base/log.h"

struct Mix_Chunk;

namespace gm {

// Plays through SDL2_mixer: one-shots on a pool of channels, music looping on a reserved one.
// One-shots asked for while the device is paused are dropped; music resumes with the device.
// A clip still being made holds up a one-shot until it is ready (effects are short and made
// first), while music counts as playing at once and starts sounding in the first frame after
// its clip is ready, so that start-up does not wait for it.
// The mix goes through a limiter, so that however many sounds overlap the output never clips.
class SdlMixerAudio final : public AudioBackend {
 public:
  static constexpr int kEffectChannels = 32;

  // Returns nullptr and logs "AUDIO: ..." when no device can be opened.
  static std::unique_ptr<SdlMixerAudio> Open(Log& log);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  void PlayOneShot(const AudioClip& clip, float volume, std::string_view label) override;
  void PlayMusic(const AudioClip& clip, bool loop) override;
  void PauseMusic() override;
  bool MusicPlaying() const override;
  void SetDevicePaused(bool paused) override;
  // Once a frame: starts music that was waiting for its clip.
  void SetFrame(std::uint64_t frame) override;

  // Effect channels sounding right now.
  int PlayingOneShots() const;
  // The limiter on the mixed output; nullptr when the mixer could not mix in float.
  const AudioLimiter* limiter() const { return limiter_.get(); }

 private:
  enum class MusicState { kStopped, kPlaying, kPaused };

  explicit SdlMixerAudio(Log& log) : log_(log) {}
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  void StartMusic();

  Log& log_;
  std::unordered_map<const AudioClip*, Mix_Chunk*> chunks_;
  const AudioClip* music_ = nullptr;
  bool musicLoop_ = false;
  MusicState musicState_ = MusicState::kStopped;
  // Playing, but not sounding yet: asked for while the device was paused or its clip was
  // still being made.
  bool musicPending_ = false;
  bool devicePaused_ = false;
  std::unique_ptr<AudioLimiter> limiter_;  // used on the audio thread once the mixer runs
};

}  // namespace gm
