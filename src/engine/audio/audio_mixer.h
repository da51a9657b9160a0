#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/audio_limiter.h"

namespace gm {

struct AudioClip;

// Mixes clips into interleaved float stereo at one output rate: one music voice and a pool of
// effect voices, each group at its own volume, ending in a limiter. It reads the clips' 16-bit
// samples as they are (a mono clip sounds on both sides; a clip at another rate is stepped
// through at its own pace), so no clip is copied. Not thread-safe: the audio device's lock
// guards it. Clips handed in must be ready and outlive their voices.
class AudioMixer {
 public:
  static constexpr int kEffectVoices = 32;
  static constexpr float kCeiling = 0.97f;
  static constexpr float kReleaseSeconds = 0.15f;

  explicit AudioMixer(int outputRate);

  // Why the mixer cannot play `clip` (it then stays silent), or nullptr.
  static const char* WhyUnplayable(const AudioClip& clip);

  // Starts a one-shot on a free voice, or on the one that started first when all are busy.
  void PlayEffect(const AudioClip& clip, float volume);
  // Starts `clip` from its beginning on the music voice.
  void StartMusic(const AudioClip& clip, bool loop);
  void StopMusic();
  // A paused music voice keeps its place.
  void SetMusicPaused(bool paused);
  // Group volumes, 0..1; a change glides over the next mixed block instead of clicking.
  void SetVolumes(float music, float effects);

  // Writes `frames` stereo frames to `out`.
  void Mix(float* out, int frames);

  int SoundingEffects() const;
  bool MusicSounding() const;
  const AudioLimiter& limiter() const { return limiter_; }
  int outputRate() const { return outputRate_; }

 private:
  struct Voice {
    const AudioClip* clip = nullptr;  // nullptr: free
    double position = 0;              // in the clip's frames
    double step = 1;                  // clip frames per output frame
    float volume = 1;
    bool loop = false;
    bool paused = false;
    std::uint64_t started = 0;  // order of starting, to find the oldest
  };
  struct Gain {
    float now = 1;
    float target = 1;
  };

  void Start(Voice& voice, const AudioClip& clip, float volume, bool loop);
  // Adds the voice into `out` with the gain gliding from `from` to `to`; frees it at its end.
  void Add(Voice& voice, float* out, int frames, float from, float to);

  int outputRate_;
  Voice music_;
  std::array<Voice, kEffectVoices> effects_;
  std::uint64_t starts_ = 0;
  Gain musicGain_, effectsGain_;
  AudioLimiter limiter_;
};

}  // namespace gm
