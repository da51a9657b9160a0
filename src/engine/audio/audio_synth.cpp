/*
 * Renders a recipe to 16-bit samples. RenderClipUnlessStopped makes one float buffer, RenderVoices
 * and RenderTracks add their sounds into it through AddInto, and the sum is scaled to the recipe's
 * peak and rounded. A sound is first written at unit gain by RenderLayer, with gain and pan
 * applied afterwards. Randomness comes from generators seeded by the recipe, so rendering it again
 * repeats the same noise and jitter. The stop flag is read between sounds, and a stopped render
 * yields no clip.
 */
#include "engine/audio/audio_synth.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace gm {
namespace {

using synth::Envelope;
using synth::Layer;
using synth::Wave;

constexpr double kRate = kAudioSampleRate;
constexpr int kTableSize = 2048;
// Vibrato, tremolo and filter cutoffs change this often (samples); far faster than any wobble.
constexpr int kControlBlock = 16;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Decay curve steepness: e^-5 is under 1% of the way left to go.
constexpr double kDecayCurve = 5.0;

// Holds one entry more than a full cycle, so interpolation from the last index can read its right
// neighbour without wrapping. The static is built once, on first use, even when several threads
// ask.
const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) {
      t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    }
    return t;
  }();
  return table;
}

// Needs a phase of at least 0 and below 1. Phase 0.25 gives x = 512, the entry for a quarter turn,
// which is 1.
float TableSine(const std::array<float, kTableSize + 1>& table, double phase) {
  const double x = phase * kTableSize;
  const int i = static_cast<int>(x);
  const float frac = static_cast<float>(x - i);
  return table[i] + (table[i + 1] - table[i]) * frac;
}

// Smooths the jump of a saw or square so high notes do not alias into hiss.
double PolyBlep(double t, double dt) {
  // `t` is the phase since the jump and `dt` the phase per sample, so only samples within one step
  // of the jump are changed. With dt = 0.1 and t = 0.05 the result is 1 - 0.25 - 1 = -0.25. A zero
  // dt matches neither branch, so it is never divided by.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
    // Xorshift turns zero into zero for ever, so that state must not occur.
    if (state_ == 0) state_ = 1;
  }
  float Next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ * (2.0 / 4294967296.0) - 1.0);
  }

 private:
  std::uint32_t state_;
};

// A filter's cutoff along the voice, as a one-pole coefficient.
class Cutoff {
 public:
  Cutoff(const std::optional<synth::Sweep>& sweep, double lastFrame) {
    if (!sweep) return;
    from_ = sweep->from;
    // Equal times give equal ratios: from 8000 to 2000 Hz the cutoff passes 4000 halfway. Both
    // ends must be above zero for the logarithm, and lastFrame must not be zero.
    perFrame_ = std::log(sweep->to / sweep->from) / lastFrame;
    fixed_ = sweep->from == sweep->to ? CoefficientAt(from_) : -1.0;
  }

  double Coefficient(std::int64_t frame) const {
    if (fixed_ >= 0.0) return fixed_;
    return CoefficientAt(from_ * std::exp(perFrame_ * static_cast<double>(frame)));
  }

 private:
  static double CoefficientAt(double hz) {
    // The cap keeps the cutoff below half the sample rate, which holds the coefficient to about
    // 0.94 at most.
    return 1.0 - std::exp(-kTwoPi * std::min(hz, kRate * 0.45) / kRate);
  }

  double from_ = 0.0;
  double perFrame_ = 0.0;
  double fixed_ = 0.0;  // below zero while the cutoff moves
};

// A view of the shared sum, with `frames` * `channels` interleaved floats in `data`. The buffer
// and the stop flag are references and must outlive it.
struct Mix {
  std::vector<float>& data;
  std::int64_t frames;
  int channels;
  bool wrap;  // loops fold tails back onto the start
  const std::atomic<bool>& stop;

  // Relaxed order is enough, since no other data is read on the strength of this flag.
  bool Stopped() const { return stop.load(std::memory_order_relaxed); }
};

// Everything about one sounding of a layer except where it lands and how loud it is.
struct Shape {
  std::int64_t frames = 0;
  // Multiplies the layer's pitch: a factor around 1 for voices, whose pitch is in Hz, and the
  // note's frequency in Hz for tracks, whose pitch is a ratio.
  double pitchScale = 1.0;
  std::uint32_t seed = 1;
  Envelope env;
};

// Writes the layer at unit gain into `out`. Stops early once a decay to zero has finished, so
// plucks cost only their audible part. One copy per wave keeps the sample loop branch-light.
template <Wave kWave>
void RenderWave(const Layer& layer, const Shape& shape, std::vector<float>& out) {
  const std::int64_t n = shape.frames;
  out.clear();
  const bool lowpass = layer.lowpass.has_value();
  const bool highpass = layer.highpass.has_value();
  // A single frame would make `last` zero, which is divided by below. `out` is already empty, so
  // the caller mixes in nothing.
  if (n < 2) return;
  const auto& table = SineTable();
  const double last = static_cast<double>(n - 1);
  constexpr double kInvRate = 1.0 / kRate;

  double freq = 0.0, freqRatio = 1.0, freqStep = 0.0;
  const bool exponential = layer.pitch && layer.pitch->exponential;
  if (layer.pitch) {
    const double from = layer.pitch->from * shape.pitchScale;
    const double to = layer.pitch->to * shape.pitchScale;
    freq = from;
    if (exponential) {
      // Applied once per sample, so `to` is reached on the last frame. From 400 to 100 Hz over 201
      // frames, frame 100 stands at 200 Hz.
      freqRatio = std::pow(to / from, 1.0 / last);
    } else {
      freqStep = (to - from) / last;
    }
  }

  const Envelope& env = shape.env;
  const std::int64_t attack = std::max<std::int64_t>(1, std::llround(env.attack * kRate));
  const std::int64_t decay = std::llround(env.decay * kRate);
  // Two frames at least, because releaseStep divides by release - 1. A release that fits in the
  // voice starts at factor 1 and reaches 0 on the final frame.
  const std::int64_t release = std::max<std::int64_t>(2, std::llround(env.release * kRate));
  const std::int64_t releaseStart = n - release;
  const std::int64_t decayEnd = attack + decay;
  const std::int64_t audible = env.sustain == 0.0f && decay > 0 ? std::min(n, decayEnd) : n;
  // Without a decay stage the sustain setting is ignored, and the voice holds full level after the
  // attack.
  const double sustain = decay > 0 ? env.sustain : 1.0;
  const double decayFloor = std::exp(-kDecayCurve);
  const double decayRatio = decay > 0 ? std::exp(-kDecayCurve / static_cast<double>(decay)) : 0;
  // The raw curve ends at e^-5, not at 0. Taking that floor off and rescaling makes the decay run
  // from 1 to `sustain`: with sustain 0.5 it stands at about 0.54 halfway through.
  const double decayScale = (1.0 - sustain) / (1.0 - decayFloor);
  const double attackStep = 1.0 / static_cast<double>(attack);
  const double releaseStep = 1.0 / static_cast<double>(release - 1);
  double attackLevel = 0.0, decayLevel = 1.0, releaseLevel = 1.0;

  const Cutoff lowCutoff(layer.lowpass, last);
  const Cutoff highCutoff(layer.highpass, last);
  Rng rng(shape.seed);
  float heldFrom = 0.0f, heldTo = rng.Next();
  double phase = 0.0;
  double low1 = 0.0, low2 = 0.0, highState = 0.0;
  out.resize(static_cast<std::size_t>(audible));

  // The inner loop advances i. This one recomputes the slow values at the start of each block.
  for (std::int64_t i = 0; i < audible;) {
    const std::int64_t blockEnd = std::min(audible, i + kControlBlock);
    const double t = static_cast<double>(i) * kInvRate;
    // The depth is in semitones, so 12 swings the pitch between half and double.
    const double vibrato =
        layer.vibrato.depth > 0.0f
            ? std::exp2(layer.vibrato.depth * std::sin(kTwoPi * layer.vibrato.rate * t) / 12.0)
            : 1.0;
    const double stepScale = vibrato * kInvRate;
    // Starts at full level and dips to 1 - depth once per cycle: a depth of 0.5 moves between 1
    // and 0.5.
    const double tremolo =
        layer.tremolo.depth > 0.0f
            ? 1.0 - layer.tremolo.depth * (0.5 - 0.5 * std::cos(kTwoPi * layer.tremolo.rate * t))
            : 1.0;
    const double lowA = lowCutoff.Coefficient(i);
    const double highA = highCutoff.Coefficient(i);

    for (; i < blockEnd; ++i) {
      // With at most half a cycle per sample, the phase can pass 1 only once, so the single
      // subtraction below keeps it under 1, as TableSine needs.
      const double step = std::min(freq * stepScale, 0.5);
      double v = 0.0;
      if constexpr (kWave == Wave::kSine) {
        v = TableSine(table, phase);
      } else if constexpr (kWave == Wave::kTriangle) {
        v = 1.0 - 4.0 * std::abs(phase - 0.5);
      } else if constexpr (kWave == Wave::kSaw) {
        v = 2.0 * phase - 1.0 - PolyBlep(phase, step);
      } else if constexpr (kWave == Wave::kSquare) {
        // Centred so narrow pulses carry no DC offset.
        v = (phase < layer.duty ? 1.0 : -1.0) + 1.0 - 2.0 * layer.duty;
        // With a duty of 0.25 the levels are 1.5 and -0.5, which average to zero. The rise at
        // phase 0 has its correction added and the fall at `duty` has it subtracted, each measured
        // from its own jump.
        v += PolyBlep(phase, step);
        double shifted = phase - layer.duty;
        if (shifted < 0.0) shifted += 1.0;
        v -= PolyBlep(shifted, step);
      } else {
        // Pitched noise glides from one random value to the next over each cycle, and a new target
        // is drawn when the phase wraps. Unpitched noise draws a value for every sample.
        v = layer.pitch ? heldFrom + (heldTo - heldFrom) * phase : rng.Next();
      }
      phase += step;
      if (phase >= 1.0) {
        phase -= 1.0;
        if constexpr (kWave == Wave::kNoise) {
          heldFrom = heldTo;
          heldTo = rng.Next();
        }
      }
      freq = exponential ? freq * freqRatio : freq + freqStep;

      if (lowpass) {
        low1 += lowA * (v - low1);
        low2 += lowA * (low1 - low2);
        v = low2;
      }
      if (highpass) {
        // highState follows the slow part of the signal; taking it away leaves the fast part.
        highState += highA * (v - highState);
        v -= highState;
      }

      double level;
      if (i < attack) {
        level = attackLevel;
        attackLevel += attackStep;
      } else if (i < decayEnd) {
        level = sustain + decayScale * (decayLevel - decayFloor);
        decayLevel *= decayRatio;
      } else {
        level = sustain;
      }
      // The release scales whatever level the envelope has, so one that begins during the attack
      // or decay causes no jump. The max stops rounding from taking the factor below zero.
      if (i >= releaseStart) {
        level *= std::max(releaseLevel, 0.0);
        releaseLevel -= releaseStep;
      }
      out[static_cast<std::size_t>(i)] = static_cast<float>(v * level * tremolo);
    }
  }
}

void RenderLayer(const Layer& layer, const Shape& shape, std::vector<float>& out) {
  switch (layer.wave) {
    case Wave::kSine:
      return RenderWave<Wave::kSine>(layer, shape, out);
    case Wave::kTriangle:
      return RenderWave<Wave::kTriangle>(layer, shape, out);
    case Wave::kSaw:
      return RenderWave<Wave::kSaw>(layer, shape, out);
    case Wave::kSquare:
      return RenderWave<Wave::kSquare>(layer, shape, out);
    case Wave::kNoise:
      return RenderWave<Wave::kNoise>(layer, shape, out);
  }
}

// Adds `sound` into the mix at frame `start`, wrapping past the end for loops.
void AddInto(Mix& mix, const std::vector<float>& sound, std::int64_t start, float gain, float pan) {
  float left = gain, right = 0.0f;
  if (mix.channels == 2) {
    // Equal-power panning: pan 0 gives each side about 0.707 of the gain, -1 only the left and 1
    // only the right. Mono mixes ignore pan.
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    left = gain * static_cast<float>(std::cos(angle));
    right = gain * static_cast<float>(std::sin(angle));
  }
  if (!mix.wrap && start >= mix.frames) return;
  std::int64_t at = start % mix.frames;
  std::size_t from = 0;
  while (from < sound.size()) {
    // Writes what fits before the end of the buffer; a loop then goes on from frame 0, more than
    // once if needed. In a 100-frame loop, a 50-frame sound at frame 80 puts 20 frames there and
    // 30 at the start.
    const auto run = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(sound.size() - from), mix.frames - at));
    float* dst = mix.data.data() + at * mix.channels;
    if (mix.channels == 1) {
      for (std::size_t i = 0; i < run; ++i) dst[i] += sound[from + i] * left;
    } else {
      for (std::size_t i = 0; i < run; ++i) {
        dst[2 * i] += sound[from + i] * left;
        dst[2 * i + 1] += sound[from + i] * right;
      }
    }
    from += run;
    at = 0;
    if (!mix.wrap) break;
  }
}

std::int64_t Frames(double seconds) { return std::llround(seconds * kRate); }

void RenderVoices(const synth::Recipe& recipe, Mix& mix) {
  std::vector<float> sound;
  for (const synth::Voice& voice : recipe.voices) {
    const synth::Repeat& r = voice.repeat;
    Rng jitter(voice.layer.seed ^ 0x5bd1e995u);
    for (int k = 0; k < r.count && !mix.Stopped(); ++k) {
      // Steps count from the first sounding, which has k = 0. With a pitchStep of 12, the second
      // has a pitchScale of 2.
      const double semis = k * r.pitchStep + (r.jitter > 0.0f ? r.jitter * jitter.Next() : 0.0f);
      Shape shape;
      shape.frames = Frames(voice.length);
      shape.pitchScale = std::exp2(semis / 12.0);
      // Another seed for each repeat, so repeated noise bursts do not sound identical.
      shape.seed = voice.layer.seed + static_cast<std::uint32_t>(k) * 7919u;
      shape.env = voice.layer.env;
      RenderLayer(voice.layer, shape, sound);
      AddInto(mix, sound, Frames(voice.start + k * r.every),
              voice.layer.gain * static_cast<float>(std::pow(r.gainStep, k)), voice.pan);
    }
  }
}

// Largest magnitude. Eight running maxima instead of one keep the loop from waiting on itself.
float Peak(const std::vector<float>& data) {
  std::array<float, 8> most{};
  std::size_t i = 0;
  for (; i + 8 <= data.size(); i += 8) {
    for (std::size_t k = 0; k < 8; ++k) most[k] = std::max(most[k], std::abs(data[i + k]));
  }
  // The up to seven samples left over after the groups of eight.
  for (; i < data.size(); ++i) most[0] = std::max(most[0], std::abs(data[i]));
  return *std::max_element(most.begin(), most.end());
}

Shape NoteShape(const Layer& layer, double seconds, float hz, std::uint32_t seed) {
  Shape shape;
  shape.frames = Frames(seconds);
  shape.pitchScale = hz;
  shape.seed = seed;
  shape.env = layer.env;
  // Short notes squeeze the ramps rather than cut them.
  const float ramps = shape.env.attack + shape.env.release;
  // An attack of 0.05 and a release of 0.15 in a 0.1 second note are both halved, to 0.025 and
  // 0.075. The decay keeps its length.
  if (ramps > seconds) {
    const float squeeze = static_cast<float>(seconds) / ramps;
    shape.env.attack *= squeeze;
    shape.env.release *= squeeze;
  }
  return shape;
}

// Tunes repeat the same notes a lot: a track's pitched layers are summed into one sound per
// (pitch, length) and reused. Noise layers differ on every note and are rendered each time.
class ToneCache {
 public:
  const std::vector<float>& Get(const synth::Track& track, float hz, double seconds) {
    // The track's address is in the key because instruments differ between tracks, so the recipe
    // must stay in place while the cache lives. The length is compared in whole frames.
    auto [it, added] = tones_.try_emplace(Key{&track, hz, Frames(seconds)});
    if (!added) return it->second;
    std::vector<float>& tone = it->second;
    for (const Layer& layer : track.instrument) {
      if (layer.wave == Wave::kNoise) continue;
      RenderLayer(layer, NoteShape(layer, seconds, hz, layer.seed), scratch_);
      // Layers can end at different points, as a decay to zero stops early, so the tone grows to
      // its longest layer and shorter ones count as silence.
      if (tone.size() < scratch_.size()) tone.resize(scratch_.size(), 0.0f);
      for (std::size_t i = 0; i < scratch_.size(); ++i) tone[i] += scratch_[i] * layer.gain;
    }
    return tone;
  }

 private:
  using Key = std::tuple<const synth::Track*, float, std::int64_t>;
  std::map<Key, std::vector<float>> tones_;
  std::vector<float> scratch_;
};

void RenderTracks(const synth::Recipe& recipe, Mix& mix) {
  // A recipe of voices alone may leave the tempo at 0, which the next line would divide by.
  if (recipe.tracks.empty()) return;
  const double secondsPerBeat = 60.0 / recipe.tempo;
  ToneCache tones;
  std::vector<float> noise;
  for (const synth::Track& track : recipe.tracks) {
    std::uint32_t played = 0;
    for (int pass = 0; pass < track.times; ++pass) {
      for (const synth::Note& note : track.notes) {
        if (mix.Stopped()) return;
        // At 120 beats a minute, a track starting at beat 4 with 8-beat passes puts its second
        // pass's note at beat 2 on beat 14, or 7 seconds.
        const std::int64_t start =
            Frames((track.start + pass * track.beats + note.beat) * secondsPerBeat);
        const double seconds = note.beats * track.gate * secondsPerBeat;
        for (float hz : note.hz) {
          ++played;
          AddInto(mix, tones.Get(track, hz, seconds), start, track.gain, track.pan);
          for (std::size_t li = 0; li < track.instrument.size(); ++li) {
            const Layer& layer = track.instrument[li];
            if (layer.wave != Wave::kNoise) continue;
            // `played` counts every chord tone across all passes, so each noise hit gets its own
            // seed yet comes out the same in the next render.
            const std::uint32_t seed = layer.seed + played * 31u + static_cast<std::uint32_t>(li);
            RenderLayer(layer, NoteShape(layer, seconds, hz, seed), noise);
            AddInto(mix, noise, start, layer.gain * track.gain, track.pan);
          }
        }
      }
    }
  }
}

}  // namespace

std::optional<AudioClip> RenderClipUnlessStopped(const synth::Recipe& recipe,
                                                 const std::atomic<bool>& stop) {
  const int channels = recipe.stereo ? 2 : 1;
  // At least one frame, because AddInto takes the start modulo this number.
  const std::int64_t frames = std::max<std::int64_t>(1, Frames(recipe.seconds));
  std::vector<float> data(static_cast<std::size_t>(frames * channels), 0.0f);
  Mix mix{data, frames, channels, recipe.loop, stop};
  RenderVoices(recipe, mix);
  RenderTracks(recipe, mix);
  // Comes before the silence check, so a render stopped early is not reported as a silent clip.
  if (mix.Stopped()) return std::nullopt;

  const float biggest = Peak(data);
  // Also keeps the scale below from dividing by zero.
  if (!(biggest > 1e-6f)) {
    throw std::runtime_error(fmt::format("clip '{}': renders silence", recipe.name));
  }
  AudioClip clip;
  clip.name = recipe.name;
  clip.channels = channels;
  clip.sampleRate = kAudioSampleRate;
  clip.samples.resize(data.size());
  const float scale = recipe.peak * 32767.0f / biggest;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const float x = data[i] * scale;
    // The cast cuts towards zero, so adding half with the sample's sign rounds to nearest: 2.6
    // becomes 3 and -2.6 becomes -3. At a peak of 1 the largest value, 32767.5, still cuts to
    // 32767.
    clip.samples[i] = static_cast<std::int16_t>(x + (x < 0.0f ? -0.5f : 0.5f));
  }
  return clip;
}

AudioClip RenderClip(const synth::Recipe& recipe) {
  const std::atomic<bool> never{false};
  // The flag is never set, so the optional holds a clip whenever the call returns; a silent recipe
  // throws instead.
  return *RenderClipUnlessStopped(recipe, never);
}

AudioClip SynthesizeClip(const nlohmann::json& clip, const synth::Instruments& instruments) {
  return RenderClip(synth::ParseRecipe(clip, instruments));
}

}  // namespace gm
