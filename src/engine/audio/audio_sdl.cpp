#include "engine/audio/audio_sdl.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdarg>
#include <cstdio>
#include <exception>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "engine/audio/audio_clip.h"

namespace gm {

namespace {

constexpr int kBlockFrames = 1024;

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// libasound, which SDL links, prints its own complaints to stderr: on a machine without a sound
// card, every device it could not find. They are shown only to a verbose run.
bool alsaSpeaks = false;

void AlsaMessage(const char* file, int line, const char* function, int error, const char* format,
                 ...) {
  if (!alsaSpeaks) return;
  std::fprintf(stderr, "ALSA lib %s:%d:(%s) ", file, line, function);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  if (error != 0) std::fprintf(stderr, ": %d", error);
  std::fputc('\n', stderr);
}

void QuietAlsa(const Log& log) {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  alsaSpeaks = log.Echoes(LogLevel::kDebug);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))) {
    set(&AlsaMessage);
  }
}
#else
void QuietAlsa(const Log&) {}
#endif

// SDL's audio is started once and stays up for the process: quitting it waits for ALSA's
// device watcher to wake (up to a tenth of a second), a wait a start without a sound card
// would pay on every run.
bool StartAudioOnce(Log& log) {
  static bool started = false;
  if (started) return true;
  QuietAlsa(log);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Warning(fmt::format("AUDIO: cannot start SDL audio, so the game plays without sound: {}",
                            SDL_GetError()));
    return false;
  }
  started = true;
  return true;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(Log& log) {
  if (!StartAudioOnce(log)) return nullptr;
  // Float stereo at our rate whatever the device takes (SDL converts after the callback), so
  // that sums above full scale survive until the limiter brings them down.
  SDL_AudioSpec want{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBlockFrames;
  want.callback = &SdlAudio::Fill;
  auto mixer = std::make_unique<AudioMixer>(kAudioSampleRate);
  // The callback's user data is set before the device can run: the object is made first.
  std::unique_ptr<SdlAudio> audio(new SdlAudio(log, 0, std::move(mixer)));
  want.userdata = audio.get();
  SDL_AudioSpec have{};
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio->device_ == 0) {
    log.Warning(
        fmt::format("AUDIO: no sound device, so the game plays without sound: {}", SDL_GetError()));
    return nullptr;
  }
  log.Line(fmt::format("AUDIO: {} output, {} Hz, {} channels", SDL_GetCurrentAudioDriver(),
                       have.freq, have.channels));
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudio::Fill(void* self, Uint8* stream, int bytes) {
  constexpr int kFrameBytes = static_cast<int>(sizeof(float)) * 2;
  static_cast<SdlAudio*>(self)->mixer_->Mix(reinterpret_cast<float*>(stream), bytes / kFrameBytes);
}

bool SdlAudio::Playable(const AudioClip& clip) {
  if (broken_.count(&clip) != 0) return false;
  // Remembered, so that a broken clip is reported once, not every play.
  try {
    clip.WaitReady();
  } catch (const std::exception& e) {
    log_.Line(fmt::format("AUDIO: cannot make clip '{}': {}", clip.name, e.what()));
    broken_.insert(&clip);
    return false;
  }
  if (const char* why = AudioMixer::WhyUnplayable(clip)) {
    log_.Line(fmt::format("AUDIO: cannot play clip '{}': {}", clip.name, why));
    broken_.insert(&clip);
    return false;
  }
  return true;
}

void SdlAudio::PlayOneShot(const AudioClip& clip, float volume, std::string_view /*label*/) {
  if (devicePaused_ || !Playable(clip)) return;
  Hold hold(device_);
  mixer_->PlayEffect(clip, volume);
}

void SdlAudio::StartMusic() {
  // Not ready yet: a long piece would otherwise hold up the frame that starts it.
  musicPending_ = !music_->ready();
  if (musicPending_ || !Playable(*music_)) return;
  Hold hold(device_);
  mixer_->StartMusic(*music_, musicLoop_);
}

void SdlAudio::PlayMusic(const AudioClip& clip, bool loop) {
  if (music_ == &clip && musicState_ == MusicState::kPaused) {
    musicState_ = MusicState::kPlaying;
    if (musicPending_) {
      StartMusic();
    } else {
      Hold hold(device_);
      mixer_->SetMusicPaused(false);
    }
    return;
  }
  if (music_ == &clip && MusicPlaying()) return;
  {
    Hold hold(device_);
    mixer_->StopMusic();
  }
  music_ = &clip;
  musicLoop_ = loop;
  musicState_ = MusicState::kPlaying;
  StartMusic();
}

void SdlAudio::SetFrame(std::uint64_t /*frame*/) {
  if (musicPending_ && musicState_ == MusicState::kPlaying) StartMusic();
}

void SdlAudio::PauseMusic() {
  if (musicState_ != MusicState::kPlaying) return;
  musicState_ = MusicState::kPaused;
  Hold hold(device_);
  mixer_->SetMusicPaused(true);
}

bool SdlAudio::MusicPlaying() const {
  return musicState_ == MusicState::kPlaying && (musicPending_ || MusicSounding());
}

void SdlAudio::SetDevicePaused(bool paused) {
  if (paused == devicePaused_) return;
  devicePaused_ = paused;
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudio::SetVolumes(float music, float effects) {
  Hold hold(device_);
  mixer_->SetVolumes(music, effects);
}

int SdlAudio::PlayingOneShots() const {
  Hold hold(device_);
  return mixer_->SoundingEffects();
}

bool SdlAudio::MusicSounding() const {
  Hold hold(device_);
  return mixer_->MusicSounding();
}

}  // namespace gm
