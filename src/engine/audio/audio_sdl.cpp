/*
 * Plays clips on SDL_mixer channels: channel 0 carries music, channels 1 to 32 carry one-shots.
 * ChunkFor turns a clip into a Mix_Chunk once and caches it under the clip's address. Music goes
 * through StartMusic, which leaves musicPending_ set until the clip is ready and its samples are
 * converted; SetFrame tries again each frame. The game's pause (musicState_) and the device's
 * pause (devicePaused_) are tracked apart, and music sounds only while neither holds.
 */
#include "engine/audio/audio_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

namespace gm {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kEffectsGroup = 1;
// Mixed in float, so that sums above full scale survive until the limiter brings them down.
constexpr Uint16 kMixFormat = AUDIO_F32SYS;
constexpr float kCeiling = 0.97f;
constexpr float kReleaseSeconds = 0.15f;

// SDL_mixer passes the length in bytes. A stereo float frame takes 8, so 8192 bytes are 1024
// frames. The cast to float holds because Open installs this callback only when the mixer runs in
// float stereo.
void LimitMix(void* limiter, Uint8* stream, int bytes) {
  constexpr int kStereo = 2;
  const int frames = bytes / static_cast<int>(sizeof(float) * kStereo);
  static_cast<AudioLimiter*>(limiter)->Process(reinterpret_cast<float*>(stream), frames, kStereo);
}

// Lowest byte first whatever the host's byte order, as RIFF needs: value 0x1234 with 2 bytes
// appends 0x34, then 0x12.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The clip as interleaved float stereo, the mixer's own format: SDL_mixer plays it as it is, so
// a long clip (the music) costs one pass over its samples instead of SDL's conversion passes.
std::vector<float> FloatStereo(const std::vector<std::int16_t>& samples, int channels) {
  constexpr float kScale = 1.0f / 32768.0f;
  std::vector<float> out;
  if (channels == 2) {
    out.resize(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) out[i] = samples[i] * kScale;
  } else {
    out.resize(samples.size() * 2);
    // A mono sample goes to both sides unchanged, so n samples become 2n floats.
    for (std::size_t i = 0; i < samples.size(); ++i) {
      out[2 * i] = out[2 * i + 1] = samples[i] * kScale;
    }
  }
  return out;
}

// The clip as a RIFF/WAVE image, so SDL_mixer converts it to the device's format for us.
std::vector<std::uint8_t> WavImage(const AudioClip& clip) {
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  const auto channels = static_cast<std::uint32_t>(clip.channels);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  for (char c : std::string_view("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
  // The RIFF size leaves out the 8 bytes of its own tag and length, hence 36 of the 44 header
  // bytes plus the samples.
  PutLe(out, 36 + dataBytes, 4);
  for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, channels, 2);
  PutLe(out, rate, 4);
  PutLe(out, rate * channels * 2, 4);
  PutLe(out, channels * 2, 2);
  PutLe(out, 16, 2);
  for (char c : std::string_view("data")) out.push_back(static_cast<std::uint8_t>(c));
  PutLe(out, dataBytes, 4);
  for (std::int16_t s : clip.samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Line(fmt::format("AUDIO: cannot start SDL audio: {}", SDL_GetError()));
    return nullptr;
  }
  if (Mix_OpenAudio(kAudioSampleRate, kMixFormat, 2, 1024) != 0) {
    log.Line(fmt::format("AUDIO: cannot open an audio device: {}", Mix_GetError()));
    // No object exists yet whose destructor would undo the SDL_InitSubSystem above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kEffectChannels + 1);
  Mix_ReserveChannels(1);
  // The group starts at channel 1, so looking for a free or oldest effect channel can never yield
  // the music channel.
  Mix_GroupChannels(1, kEffectChannels, kEffectsGroup);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The device may settle on other values than those asked for, so the choices below rest on what
  // it reports.
  Mix_QuerySpec(&rate, &format, &channels);
  log.Line(fmt::format("AUDIO: {} output, {} Hz, {} channels", SDL_GetCurrentAudioDriver(), rate,
                       channels));
  std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio(log));
  audio->mixRate_ = rate;
  audio->mixesFloatStereo_ = format == kMixFormat && channels == 2;
  if (audio->mixesFloatStereo_) {
    audio->limiter_ = std::make_unique<AudioLimiter>(rate, kCeiling, kReleaseSeconds);
    Mix_SetPostMix(LimitMix, audio->limiter_.get());
  } else {
    log.Line("AUDIO: the mixer did not take float stereo; loud moments may clip");
  }
  return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
  // valid() is false when no conversion was started or its result was already taken, and wait()
  // must not be called then.
  if (conversion_.valid()) conversion_.wait();
  // The callback holds a raw pointer to the limiter, so it is removed here, before limiter_ is
  // destroyed with the other members.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  // A chunk made from our own samples does not own them; they go with chunks_ afterwards.
  for (auto& [clip, loaded] : chunks_) {
    if (loaded.chunk != nullptr) Mix_FreeChunk(loaded.chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::ChunkFor(const AudioClip& clip) {
  const auto it = chunks_.find(&clip);
  if (it != chunks_.end()) return it->second.chunk;
  // Remembered even when missing, so a broken clip is reported once, not every play.
  Loaded& loaded = chunks_[&clip];
  try {
    clip.WaitReady();
  } catch (const std::exception& e) {
    log_.Line(fmt::format("AUDIO: cannot make clip '{}': {}", clip.name, e.what()));
    return nullptr;
  }
  if (TakesAsItIs(clip)) {
    // The chunk will point into this vector instead of copying it. The vector therefore stays in
    // the map entry, unresized, for as long as the chunk is used; rehashing an unordered_map does
    // not move its entries.
    loaded.pcm = FloatStereo(clip.samples, clip.channels);
    loaded.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(loaded.pcm.data()),
                                     static_cast<Uint32>(loaded.pcm.size() * sizeof(float)));
  } else {
    const std::vector<std::uint8_t> wav = WavImage(clip);
    // SDL_mixer loads into a buffer of its own, so the local image may go afterwards. The final 1
    // makes it close the SDL_RWops as well.
    loaded.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  }
  if (loaded.chunk == nullptr) {
    log_.Line(fmt::format("AUDIO: cannot convert clip '{}': {}", clip.name, Mix_GetError()));
  }
  return loaded.chunk;
}

void SdlMixerAudio::PlayOneShot(const AudioClip& clip, float volume, std::string_view /*label*/) {
  if (devicePaused_) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (chunk == nullptr) return;
  // With all 32 effect channels busy, the effect that started longest ago gives way to the new
  // one.
  int channel = Mix_GroupAvailable(kEffectsGroup);
  if (channel < 0) {
    channel = Mix_GroupOldest(kEffectsGroup);
    if (channel < 0) return;  // -1 would halt every channel, music included
    Mix_HaltChannel(channel);
  }
  // MIX_MAX_VOLUME is 128, so a volume of 0.5 becomes 64; values outside 0..1 are clamped first.
  Mix_Volume(channel,
             static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) {
    log_.Line(fmt::format("AUDIO: cannot play '{}': {}", clip.name, Mix_GetError()));
  }
}

bool SdlMixerAudio::TakesAsItIs(const AudioClip& clip) const {
  // An empty clip is refused because it has no samples for a chunk to point at.
  return mixesFloatStereo_ && clip.sampleRate == mixRate_ && !clip.samples.empty();
}

// True also covers clips with nothing to wait for here: those already cached, those that failed,
// and those that take the WAV path in ChunkFor.
bool SdlMixerAudio::Converted(const AudioClip& clip) {
  // The zero timeout only polls, so the frame is not held up. The finished result may belong to a
  // clip that is no longer the music; collecting it frees the slot for the next conversion.
  if (converting_ != nullptr &&
      conversion_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    Loaded& loaded = chunks_[converting_];
    loaded.pcm = conversion_.get();
    loaded.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(loaded.pcm.data()),
                                     static_cast<Uint32>(loaded.pcm.size() * sizeof(float)));
    if (loaded.chunk == nullptr) {
      log_.Line(
          fmt::format("AUDIO: cannot convert clip '{}': {}", converting_->name, Mix_GetError()));
    }
    converting_ = nullptr;
  }
  if (chunks_.count(&clip) != 0) return true;
  try {
    clip.WaitReady();
  } catch (const std::exception&) {
    return true;  // ChunkFor tells why
  }
  if (!TakesAsItIs(clip)) return true;
  // While another clip's conversion is running, this one is not started; the caller gets false and
  // asks again on a later frame.
  if (converting_ == nullptr) {
    converting_ = &clip;
    // A copy: the clip may go before the conversion ends.
    conversion_ =
        std::async(std::launch::async, [samples = clip.samples, channels = clip.channels] {
          return FloatStereo(samples, channels);
        });
  }
  return false;
}

void SdlMixerAudio::StartMusic() {
  // Not ready, or still being turned into the mixer's format off this thread: a long piece
  // would otherwise hold up the frame that starts it.
  if (!music_->ready() || !Converted(*music_)) {
    musicPending_ = true;
    return;
  }
  // Cleared before the chunk is fetched, so a clip that cannot be converted is not retried every
  // frame. MusicPlaying then turns false, as the channel is silent.
  musicPending_ = false;
  Mix_Chunk* chunk = ChunkFor(*music_);
  if (chunk == nullptr) return;
  Mix_Volume(kMusicChannel, MIX_MAX_VOLUME);
  if (Mix_PlayChannel(kMusicChannel, chunk, musicLoop_ ? -1 : 0) < 0) {
    log_.Line(fmt::format("AUDIO: cannot play music '{}': {}", music_->name, Mix_GetError()));
  }
}

void SdlMixerAudio::PlayMusic(const AudioClip& clip, bool loop) {
  // The same clip after a pause goes on from where it stopped. While the device is paused only the
  // state changes, and SetDevicePaused(false) does the rest.
  if (music_ == &clip && musicState_ == MusicState::kPaused) {
    musicState_ = MusicState::kPlaying;
    if (devicePaused_) return;
    // The music was paused before it ever sounded, so the channel holds nothing to resume.
    if (musicPending_) {
      StartMusic();
    } else {
      Mix_Resume(kMusicChannel);
    }
    return;
  }
  // A clip that has played to its end without looping fails this test and starts afresh below.
  if (music_ == &clip && MusicPlaying()) return;
  Mix_HaltChannel(kMusicChannel);
  music_ = &clip;
  musicLoop_ = loop;
  musicState_ = MusicState::kPlaying;
  if (devicePaused_) {
    musicPending_ = true;
  } else {
    StartMusic();
  }
}

void SdlMixerAudio::SetFrame(std::uint64_t /*frame*/) {
  if (musicPending_ && musicState_ == MusicState::kPlaying && !devicePaused_) StartMusic();
}

void SdlMixerAudio::PauseMusic() {
  if (musicState_ != MusicState::kPlaying) return;
  musicState_ = MusicState::kPaused;
  Mix_Pause(kMusicChannel);
}

bool SdlMixerAudio::MusicPlaying() const {
  // musicState_ stays kPlaying when an unlooped clip runs out, so the channel is asked too.
  // Mix_Playing also counts paused channels, so a device pause does not make the music look
  // finished.
  return musicState_ == MusicState::kPlaying && (musicPending_ || Mix_Playing(kMusicChannel) != 0);
}

void SdlMixerAudio::SetDevicePaused(bool paused) {
  if (paused == devicePaused_) return;
  devicePaused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    return;
  }
  // Resumed one by one, because Mix_Resume(-1) would also wake music that the game itself has
  // paused.
  for (int channel = 1; channel <= kEffectChannels; ++channel) Mix_Resume(channel);
  if (musicState_ != MusicState::kPlaying) return;
  if (musicPending_) {
    StartMusic();
  } else {
    Mix_Resume(kMusicChannel);
  }
}

int SdlMixerAudio::PlayingOneShots() const {
  int playing = 0;
  for (int channel = 1; channel <= kEffectChannels; ++channel) {
    playing += Mix_Playing(channel) != 0 ? 1 : 0;
  }
  return playing;
}

}  // namespace gm
