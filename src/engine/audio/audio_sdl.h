#pragma once

#include <SDL_audio.h>

#include <memory>
#include <unordered_set>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/log.h"

namespace gm {

// Plays through SDL's own audio device: its callback mixes in float (AudioMixer), one music
// voice and a pool of effect voices, through a limiter, so that however many sounds overlap
// the output never clips. One-shots asked for while the device is paused are dropped; music
// resumes with the device. A clip still being made holds up a one-shot until it is ready
// (effects are short and made first), while music counts as playing at once and starts
// sounding in the first frame after its clip is ready, so that neither start-up nor a frame
// waits for it.
class SdlAudio final : public AudioBackend {
 public:
  static constexpr int kEffectChannels = AudioMixer::kEffectVoices;

  // Returns nullptr and logs "AUDIO: ..." when no device can be opened.
  static std::unique_ptr<SdlAudio> Open(Log& log);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayOneShot(const AudioClip& clip, float volume, std::string_view label) override;
  void PlayMusic(const AudioClip& clip, bool loop) override;
  void PauseMusic() override;
  bool MusicPlaying() const override;
  void SetDevicePaused(bool paused) override;
  void SetVolumes(float music, float effects) override;
  // Once a frame: starts music that was waiting for its clip.
  void SetFrame(std::uint64_t frame) override;

  // Effect voices sounding right now.
  int PlayingOneShots() const;
  // Whether the music voice is sounding (not merely asked for).
  bool MusicSounding() const;

 private:
  enum class MusicState { kStopped, kPlaying, kPaused };

  // The device's lock for as long as it lives: the callback runs under it.
  struct Hold {
    explicit Hold(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Hold() { SDL_UnlockAudioDevice(device_); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    SDL_AudioDeviceID device_;
  };

  SdlAudio(Log& log, SDL_AudioDeviceID device, std::unique_ptr<AudioMixer> mixer)
      : log_(log), device_(device), mixer_(std::move(mixer)) {}
  static void Fill(void* self, Uint8* stream, int bytes);
  // Waits for the clip; false, reported once, when it cannot be played.
  bool Playable(const AudioClip& clip);
  void StartMusic();

  Log& log_;
  SDL_AudioDeviceID device_;
  std::unique_ptr<AudioMixer> mixer_;  // guarded by the device's lock
  std::unordered_set<const AudioClip*> broken_;
  const AudioClip* music_ = nullptr;
  bool musicLoop_ = false;
  MusicState musicState_ = MusicState::kStopped;
  // Playing, but not sounding yet: asked for while the device was paused or its clip was
  // still being made.
  bool musicPending_ = false;
  bool devicePaused_ = false;
};

}  // namespace gm
