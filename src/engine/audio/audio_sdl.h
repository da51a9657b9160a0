#pragma once

#include <future>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_limiter.h"
#include "engine/base/log.h"

struct Mix_Chunk;

namespace gm {

// Plays through SDL2_mixer: one-shots on a pool of channels, music looping on a reserved one.
// One-shots asked for while the device is paused are dropped; music resumes with the device.
// A clip still being made holds up a one-shot until it is ready (effects are short and made
// first), while music counts as playing at once and starts sounding a frame or two after its
// clip is ready (once turned into the mixer's format on another thread), so that neither
// start-up nor a frame waits for it.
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
  // Whether the mixer can play `clip`'s samples without converting them (float stereo at
  // the mixer's rate, made by us).
  bool TakesAsItIs(const AudioClip& clip) const;
  // True once ChunkFor(clip) is quick; otherwise starts (or goes on) making its samples on
  // another thread. One clip at a time.
  bool Converted(const AudioClip& clip);
  void StartMusic();

  struct Loaded {
    Mix_Chunk* chunk = nullptr;  // nullptr: the clip could not be made or converted
    std::vector<float> pcm;      // the chunk's samples, when it was made from ours
  };

  Log& log_;
  // The mixer's output: clips at its rate are handed over in its own format.
  int mixRate_ = 0;
  bool mixesFloatStereo_ = false;
  std::unordered_map<const AudioClip*, Loaded> chunks_;
  const AudioClip* converting_ = nullptr;  // the clip conversion_ is making
  std::future<std::vector<float>> conversion_;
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
