#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

// The parsed, validated form of a clip's JSON: what audio_synth renders.
namespace gm::synth {

enum class Wave { kSine, kSquare, kTriangle, kSaw, kNoise };

// A value that moves from `from` to `to` over a voice's length.
struct Sweep {
  float from = 0.0f;
  float to = 0.0f;
  bool exponential = true;
};

// Attack, decay to sustain, and a release that ends exactly at the voice's end (seconds).
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.02f;
};

struct Wobble {
  float rate = 0.0f;   // Hz
  float depth = 0.0f;  // vibrato: semitones; tremolo: 0..1 of the level
};

// One oscillator. In a voice `pitch` is in Hz; in an instrument it is a ratio of the note.
// Noise without a pitch is white; with one it is held noise at that rate (rumbles, crunches).
struct Layer {
  Wave wave = Wave::kSine;
  std::optional<Sweep> pitch;
  float duty = 0.5f;
  Wobble vibrato;
  Wobble tremolo;
  Envelope env;
  float gain = 1.0f;
  std::optional<Sweep> lowpass;   // Hz, two-pole
  std::optional<Sweep> highpass;  // Hz, one-pole
  std::uint32_t seed = 1;
};

// Plays a voice `count` times, `every` seconds apart, each time shifted and scaled.
struct Repeat {
  int count = 1;
  float every = 0.0f;
  float pitchStep = 0.0f;  // semitones per repeat
  float gainStep = 1.0f;   // gain factor per repeat
  float jitter = 0.0f;     // random pitch offset, +- semitones
};

struct Voice {
  Layer layer;
  float start = 0.0f;  // seconds
  float length = 0.0f;
  float pan = 0.0f;
  Repeat repeat;
};

struct Note {
  float beat = 0.0f;
  float beats = 1.0f;
  std::vector<float> hz;  // one per chord tone
};

struct Track {
  std::vector<Layer> instrument;
  float gain = 1.0f;
  float gate = 0.9f;  // sounding part of each note's slot
  float pan = 0.0f;
  float start = 0.0f;  // beats
  int times = 1;
  float beats = 0.0f;  // one pass of `notes`
  std::vector<Note> notes;
};

struct Recipe {
  std::string name;
  float peak = 0.0f;  // the rendered clip is scaled so its largest sample is this
  bool stereo = false;
  bool loop = false;  // length is exactly `beats`; tails wrap to the start
  float tempo = 0.0f;
  float beats = 0.0f;
  std::vector<Voice> voices;
  std::vector<Track> tracks;
  float seconds = 0.0f;
};

using Instruments = std::map<std::string, std::vector<Layer>, std::less<>>;

// Both throw std::runtime_error naming the clip or instrument and the field.
Instruments ParseInstruments(const nlohmann::json& instruments);
Recipe ParseRecipe(const nlohmann::json& clip, const Instruments& instruments);

}  // namespace gm::synth
