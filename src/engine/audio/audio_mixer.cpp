/*
 * Sums the sounding voices into a cleared stereo float block and passes the total to the limiter.
 * Starting a sound only fills in a Voice; the samples are read later, when Mix calls Add for the
 * voices that hold a clip and are not paused. A null clip pointer marks a voice as free, so
 * stopping, finishing and refusing an unplayable clip all come down to clearing it.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace gm {

namespace {

constexpr float kScale = 1.0f / 32768.0f;

// Divides by the channel count, so WhyUnplayable tests that before it calls this.
std::size_t FramesOf(const AudioClip& clip) {
  return clip.samples.size() / static_cast<std::size_t>(clip.channels);
}

}  // namespace

const char* AudioMixer::WhyUnplayable(const AudioClip& clip) {
  if (clip.channels != 1 && clip.channels != 2) return "only mono and stereo clips play";
  if (clip.sampleRate <= 0) return "no sample rate";
  if (FramesOf(clip) == 0) return "no samples";
  return nullptr;
}

AudioMixer::AudioMixer(int outputRate)
    : outputRate_(outputRate), limiter_(outputRate, kCeiling, kReleaseSeconds) {}

// An unplayable clip leaves the voice free, even if it was sounding before. The step is the ratio
// of the rates: a 22050 Hz clip on a 44100 Hz output advances 0.5 frames per output frame.
void AudioMixer::Start(Voice& voice, const AudioClip& clip, float volume, bool loop) {
  voice.clip = WhyUnplayable(clip) == nullptr ? &clip : nullptr;
  voice.position = 0;
  voice.step = static_cast<double>(clip.sampleRate) / outputRate_;
  voice.volume = std::clamp(volume, 0.0f, 1.0f);
  voice.loop = loop;
  voice.paused = false;
  voice.started = ++starts_;
}

void AudioMixer::PlayEffect(const AudioClip& clip, float volume) {
  Voice* chosen = &effects_[0];
  for (Voice& voice : effects_) {
    if (voice.clip == nullptr) {
      chosen = &voice;
      break;
    }
    if (voice.started < chosen->started) chosen = &voice;
  }
  Start(*chosen, clip, volume, false);
}

void AudioMixer::StartMusic(const AudioClip& clip, bool loop) { Start(music_, clip, 1.0f, loop); }

void AudioMixer::StopMusic() { music_.clip = nullptr; }

void AudioMixer::SetMusicPaused(bool paused) { music_.paused = paused; }

void AudioMixer::SetVolumes(float music, float effects) {
  musicGain_.target = std::clamp(music, 0.0f, 1.0f);
  effectsGain_.target = std::clamp(effects, 0.0f, 1.0f);
}

void AudioMixer::Add(Voice& voice, float* out, int frames, float from, float to) {
  const AudioClip& clip = *voice.clip;
  const std::int16_t* samples = clip.samples.data();
  const auto length = static_cast<double>(FramesOf(clip));
  const bool stereo = clip.channels == 2;
  // The block ends one slope short of `to`: from 0 to 1 over 4 frames gives 0, 0.25, 0.5, 0.75,
  // and the next block opens at 1.
  const float slope = frames > 0 ? (to - from) / static_cast<float>(frames) : 0.0f;
  for (int f = 0; f < frames; ++f) {
    const auto at = static_cast<std::size_t>(voice.position);
    const float gain = (from + slope * static_cast<float>(f)) * voice.volume * kScale;
    float left = 0, right = 0;
    if (voice.step == 1.0) {
      left = stereo ? samples[2 * at] : samples[at];
      right = stereo ? samples[2 * at + 1] : left;
    } else {
      // Between two frames of a clip at another rate: the straight line between them.
      std::size_t next = at + 1;
      // The last frame has no successor: a loop blends into its first frame, a one-shot holds the
      // last one rather than read past the samples.
      if (next >= FramesOf(clip)) next = voice.loop ? 0 : at;
      const auto part = static_cast<float>(voice.position - static_cast<double>(at));
      const auto sample = [&](std::size_t frame, int channel) {
        return static_cast<float>(stereo ? samples[2 * frame + channel] : samples[frame]);
      };
      left = sample(at, 0) + (sample(next, 0) - sample(at, 0)) * part;
      right = sample(at, 1) + (sample(next, 1) - sample(at, 1)) * part;
    }
    out[2 * f] += left * gain;
    out[2 * f + 1] += right * gain;
    voice.position += voice.step;
    if (voice.position < length) continue;
    if (!voice.loop) {
      voice.clip = nullptr;
      return;
    }
    // Keeps the overshoot so the loop stays in time: position 100.5 in a 100-frame clip becomes
    // 0.5, not 0.
    voice.position = std::fmod(voice.position, length);
  }
}

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
  if (music_.clip != nullptr && !music_.paused) {
    Add(music_, out, frames, musicGain_.now, musicGain_.target);
  }
  for (Voice& voice : effects_) {
    if (voice.clip != nullptr) Add(voice, out, frames, effectsGain_.now, effectsGain_.target);
  }
  // Only after the loop above, since all effect voices must glide over the same range.
  musicGain_.now = musicGain_.target;
  effectsGain_.now = effectsGain_.target;
  limiter_.Process(out, frames, 2);
}

int AudioMixer::SoundingEffects() const {
  return static_cast<int>(
      std::count_if(effects_.begin(), effects_.end(), [](const Voice& v) { return v.clip; }));
}

bool AudioMixer::MusicSounding() const { return music_.clip != nullptr && !music_.paused; }

}  // namespace gm
