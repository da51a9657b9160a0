/*
 * Turns the JSON of instruments and clips into checked Instruments and Recipe values, throwing
 * std::runtime_error at the first fault. Each object is wrapped in a Fields, which records the
 * keys asked for, so the pattern is to read the fields and then call Done to reject leftovers. A
 * Reader carries the name used in error texts and is passed down with the path to the value.
 * ParseInstruments runs first because ParseRecipe looks up named instruments in its result.
 * ReadNote advances a track's beat count as it goes, and ClipSeconds uses those counts once the
 * rest is read.
 */
#include "engine/audio/audio_recipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace gm::synth {
namespace {

// A plain decimal number ("2", "0.5", "1e-1"): no sign, spaces, hex, inf or nan. (Not every
// C++ library the game builds with can read floats with std::from_chars.)
bool ParseDecimal(std::string_view text, float& out) {
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
    return false;
  if (text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
  const std::string copy(text);
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  // strtof stops at the first character it cannot use, so "1e" and "1.2.3" end early and fail
  // here; a value too large for a float, such as "1e99", comes back infinite.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

using nlohmann::json;

constexpr float kMaxSeconds = 120.0f;

// Names what is being read ("clip 'x'") in every error.
class Reader {
 public:
  explicit Reader(std::string who) : who_(std::move(who)) {}

  [[noreturn]] void Fail(std::string_view path, std::string_view problem) const {
    throw std::runtime_error(fmt::format("{}: {}: {}", who_, path, problem));
  }

 private:
  std::string who_;
};

// The top object has an empty path, so its fields appear as "peak" rather than ".peak"; deeper
// ones read like "voices[0].env.attack".
std::string Join(std::string_view path, std::string_view key) {
  return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

std::string Index(std::string_view path, std::size_t i) { return fmt::format("{}[{}]", path, i); }

// One JSON object's fields, ticked off as they are read so leftovers are reported as unknown.
class Fields {
 public:
  Fields(const Reader& reader, const json& j, std::string path)
      : reader_(reader), j_(j), path_(std::move(path)) {
    if (!j.is_object()) {
      reader_.Fail(path_.empty() ? "(top)" : path_,
                   fmt::format("expected an object, got {}", j.type_name()));
    }
  }

  const Reader& reader() const { return reader_; }
  std::string PathOf(std::string_view key) const { return Join(path_, key); }
  // Does not tick the key off: callers use it to test whether a field is allowed here, and Get
  // must still follow for Done to accept it.
  bool Has(std::string_view key) const { return j_.contains(std::string(key)); }

  const json* Get(std::string_view key) {
    // Ticked off even when absent, which does no harm: Done looks only at keys the object holds.
    used_.emplace_back(key);
    auto it = j_.find(std::string(key));
    return it == j_.end() ? nullptr : &*it;
  }

  const json& Require(std::string_view key) {
    const json* v = Get(key);
    if (v == nullptr) reader_.Fail(PathOf(key), "missing");
    return *v;
  }

  float Number(std::string_view key, float lo, float hi, float fallback) {
    const json* v = Get(key);
    return v == nullptr ? fallback : CheckNumber(*v, PathOf(key), lo, hi);
  }

  float RequiredNumber(std::string_view key, float lo, float hi) {
    return CheckNumber(Require(key), PathOf(key), lo, hi);
  }

  int Integer(std::string_view key, int lo, int hi, int fallback) {
    const json* v = Get(key);
    if (v == nullptr) return fallback;
    if (!v->is_number_integer()) {
      reader_.Fail(PathOf(key), fmt::format("expected a whole number, got {}", v->type_name()));
    }
    const auto n = v->get<std::int64_t>();
    // An unsigned value above INT64_MAX wraps in the conversion to n: 18446744073709551615 becomes
    // -1, which would pass a range such as -48 to 48.
    const bool huge = v->is_number_unsigned() && v->get<std::uint64_t>() > INT64_MAX;
    if (huge || n < lo || n > hi) {
      reader_.Fail(PathOf(key), fmt::format("must be between {} and {}, got {}", lo, hi, n));
    }
    return static_cast<int>(n);
  }

  bool Bool(std::string_view key, bool fallback) {
    const json* v = Get(key);
    if (v == nullptr) return fallback;
    if (!v->is_boolean()) {
      reader_.Fail(PathOf(key), fmt::format("expected true or false, got {}", v->type_name()));
    }
    return v->get<bool>();
  }

  std::string String(const json& v, std::string_view key) const {
    if (!v.is_string()) {
      reader_.Fail(PathOf(key), fmt::format("expected a string, got {}", v.type_name()));
    }
    return v.get<std::string>();
  }

  const json& Array(std::string_view key) {
    const json& v = Require(key);
    if (!v.is_array()) {
      reader_.Fail(PathOf(key), fmt::format("expected an array, got {}", v.type_name()));
    }
    return v;
  }

  float CheckNumber(const json& v, const std::string& path, float lo, float hi) const {
    if (!v.is_number()) {
      reader_.Fail(path, fmt::format("expected a number, got {}", v.type_name()));
    }
    // Compared as float so that a bound written in the data (0.001) passes its own check.
    const double x = v.get<double>();
    // Out of the float range the cast itself is undefined.
    const auto value = std::abs(x) <= 1e30 ? static_cast<float>(x) : NAN;
    // Written as a negated condition so that NAN, which fails both comparisons, is reported
    // instead of passing.
    if (!(value >= lo && value <= hi)) {
      reader_.Fail(path, fmt::format("must be between {:g} and {:g}, got {:g}", lo, hi, x));
    }
    return value;
  }

  // Every field of the object must have been asked for.
  void Done() const {
    // Call this after the last read: a key fetched later would be reported as unknown.
    for (const auto& item : j_.items()) {
      if (std::find(used_.begin(), used_.end(), item.key()) == used_.end()) {
        reader_.Fail(PathOf(item.key()), "unknown field");
      }
    }
  }

 private:
  // Both are references, so the reader and the JSON value must outlive this object.
  const Reader& reader_;
  const json& j_;
  std::string path_;
  std::vector<std::string> used_;
};

// A number, or [from, to] for a value that moves over the voice.
std::optional<Sweep> ReadSweep(Fields& f, std::string_view key, float lo, float hi) {
  const json* v = f.Get(key);
  if (v == nullptr) return std::nullopt;
  const std::string path = f.PathOf(key);
  // A plain number becomes a sweep whose two ends are equal, so 440 and [440, 440] give the same
  // result.
  if (v->is_number()) {
    const float x = f.CheckNumber(*v, path, lo, hi);
    return Sweep{x, x, true};
  }
  if (!v->is_array() || v->size() != 2) {
    f.reader().Fail(path, fmt::format("expected a number or [from, to], got {}",
                                      v->is_array() ? "an array of " + std::to_string(v->size())
                                                    : std::string(v->type_name())));
  }
  return Sweep{f.CheckNumber((*v)[0], Index(path, 0), lo, hi),
               f.CheckNumber((*v)[1], Index(path, 1), lo, hi), true};
}

// An absent wobble keeps the default Wobble, but a present one must give both rate and depth. The
// nested Fields has its own list of keys, so it needs its own Done; the parent only knows that the
// key itself was read.
Wobble ReadWobble(Fields& parent, std::string_view key, float maxRate, float maxDepth) {
  const json* v = parent.Get(key);
  if (v == nullptr) return {};
  Fields f(parent.reader(), *v, parent.PathOf(key));
  Wobble w;
  w.rate = f.RequiredNumber("rate", 0.0f, maxRate);
  w.depth = f.RequiredNumber("depth", 0.0f, maxDepth);
  f.Done();
  return w;
}

Envelope ReadEnvelope(Fields& parent) {
  Envelope e;
  const json* v = parent.Get("env");
  if (v == nullptr) return e;
  Fields f(parent.reader(), *v, parent.PathOf("env"));
  // Ramps of at least a millisecond keep voices from clicking in and out.
  e.attack = f.Number("attack", 0.001f, 10.0f, e.attack);
  e.decay = f.Number("decay", 0.0f, 10.0f, e.decay);
  e.sustain = f.Number("sustain", 0.0f, 1.0f, e.sustain);
  e.release = f.Number("release", 0.001f, 10.0f, e.release);
  // Tested after both reads because a missing field keeps its default: the check covers the
  // envelope that will be used, not just what the data spells out.
  if (e.decay == 0.0f && e.sustain < 1.0f) {
    parent.reader().Fail(f.PathOf("sustain"), "a sustain below 1 needs a decay to reach it");
  }
  f.Done();
  return e;
}

Wave ReadWave(Fields& f) {
  const std::string name = f.String(f.Require("wave"), "wave");
  if (name == "sine") return Wave::kSine;
  if (name == "square") return Wave::kSquare;
  if (name == "triangle") return Wave::kTriangle;
  if (name == "saw") return Wave::kSaw;
  if (name == "noise") return Wave::kNoise;
  f.reader().Fail(f.PathOf("wave"),
                  fmt::format("unknown wave '{}' (sine, square, triangle, saw, noise)", name));
}

enum class LayerUse { kVoice, kInstrument };

// The oscillator fields shared by voices and instrument layers; the caller reads the rest.
Layer ReadLayer(Fields& f, LayerUse use) {
  Layer layer;
  layer.wave = ReadWave(f);
  const char* pitchKey = use == LayerUse::kVoice ? "freq" : "ratio";
  layer.pitch = use == LayerUse::kVoice ? ReadSweep(f, pitchKey, 1.0f, 20000.0f)
                                        : ReadSweep(f, pitchKey, 0.01f, 32.0f);
  // Noise may go without a pitch, so layer.pitch can still be empty below.
  if (!layer.pitch && layer.wave != Wave::kNoise) f.reader().Fail(f.PathOf(pitchKey), "missing");
  // Read after the pitch because it changes that sweep in place; an empty optional must not be
  // dereferenced, hence the check before the assignment.
  if (const json* sweep = f.Get("sweep")) {
    const std::string kind = f.String(*sweep, "sweep");
    if (kind != "exp" && kind != "linear") {
      f.reader().Fail(f.PathOf("sweep"),
                      fmt::format("expected \"exp\" or \"linear\", got '{}'", kind));
    }
    if (!layer.pitch) f.reader().Fail(f.PathOf("sweep"), fmt::format("needs {}", pitchKey));
    layer.pitch->exponential = kind == "exp";
  }
  if (f.Has("duty") && layer.wave != Wave::kSquare) {
    f.reader().Fail(f.PathOf("duty"), "only square waves have a duty cycle");
  }
  layer.duty = f.Number("duty", 0.05f, 0.95f, layer.duty);
  layer.vibrato = ReadWobble(f, "vibrato", 40.0f, 24.0f);
  layer.tremolo = ReadWobble(f, "tremolo", 60.0f, 1.0f);
  layer.env = ReadEnvelope(f);
  layer.gain = f.Number("gain", 0.001f, 4.0f, layer.gain);
  layer.lowpass = ReadSweep(f, "lowpass", 20.0f, 20000.0f);
  layer.highpass = ReadSweep(f, "highpass", 20.0f, 20000.0f);
  layer.seed = static_cast<std::uint32_t>(f.Integer("seed", 0, 1 << 30, 1));
  return layer;
}

// Serves both the named instruments and those written inside a track. Each layer gets its own
// Fields and Done, so an unknown key is reported with the layer's index.
std::vector<Layer> ReadInstrument(const Reader& reader, const json& v, const std::string& path) {
  if (!v.is_array() || v.empty()) {
    reader.Fail(path, fmt::format("expected a non-empty array of layers, got {}",
                                  v.is_array() ? "an empty array" : v.type_name()));
  }
  std::vector<Layer> layers;
  for (std::size_t i = 0; i < v.size(); ++i) {
    Fields f(reader, v[i], Index(path, i));
    layers.push_back(ReadLayer(f, LayerUse::kInstrument));
    f.Done();
  }
  return layers;
}

// Any `pan` in a mono clip is an error, even 0, so the clip's `stereo` must be known before its
// voices and tracks are read.
float ReadPan(Fields& f, bool stereo) {
  if (f.Has("pan") && !stereo) f.reader().Fail(f.PathOf("pan"), "needs \"stereo\": true");
  return f.Number("pan", -1.0f, 1.0f, 0.0f);
}

Repeat ReadRepeat(Fields& parent) {
  Repeat r;
  const json* v = parent.Get("repeat");
  if (v == nullptr) return r;
  Fields f(parent.reader(), *v, parent.PathOf("repeat"));
  r.count = f.Integer("count", 1, 64, 1);
  r.every = f.RequiredNumber("every", 0.001f, 10.0f);
  r.pitchStep = f.Number("pitchStep", -24.0f, 24.0f, 0.0f);
  r.gainStep = f.Number("gainStep", 0.05f, 2.0f, 1.0f);
  r.jitter = f.Number("jitter", 0.0f, 12.0f, 0.0f);
  f.Done();
  return r;
}

Voice ReadVoice(const Reader& reader, const json& v, const std::string& path, bool stereo) {
  Fields f(reader, v, path);
  Voice voice;
  voice.layer = ReadLayer(f, LayerUse::kVoice);
  voice.start = f.Number("start", 0.0f, kMaxSeconds, 0.0f);
  voice.length = f.RequiredNumber("length", 0.005f, kMaxSeconds);
  voice.pan = ReadPan(f, stereo);
  voice.repeat = ReadRepeat(f);
  f.Done();
  // ReadLayer cannot check this itself because the length is known only here. Decay is left out of
  // the sum: attack 0.01 and release 0.2 need about 0.21 s, whatever the decay.
  const Envelope& e = voice.layer.env;
  if (e.attack + e.release > voice.length) {
    reader.Fail(Join(path, "env"),
                fmt::format("attack + release ({:g} s) do not fit in the length ({:g} s)",
                            e.attack + e.release, voice.length));
  }
  return voice;
}

// "C#5" -> semitones from A4; nullopt when it is not a note name.
std::optional<int> NoteSemitones(std::string_view name) {
  static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semis = kLetter[name[0] - 'A'];
  std::size_t pos = 1;
  if (name[pos] == '#' || name[pos] == 'b') {
    semis += name[pos] == '#' ? 1 : -1;
    ++pos;
  }
  int octave = 0;
  const char* end = name.data() + name.size();
  // Starts after the optional accidental and must use up the rest of the name, so "C#", "C4x" and
  // "C-1" all fail.
  auto [ptr, ec] = std::from_chars(name.data() + pos, end, octave);
  if (ec != std::errc() || ptr != end || octave < 0 || octave > 8) return std::nullopt;
  // Subtracting 9 puts A4 at 0. C#5 gives (5 - 4) * 12 + 1 - 9 = 4, and C4 gives -9.
  return (octave - 4) * 12 + semis - 9;
}

// A token "C4+E4+G4:2" (chord for two beats), "A4:0.5", "A4" (one beat) or "-:1" (rest).
void ReadNote(const Reader& reader, const json& v, const std::string& path, int transpose,
              Track& track) {
  if (!v.is_string()) {
    reader.Fail(path, fmt::format("expected a note like \"C5:0.5\", got {}", v.type_name()));
  }
  const std::string token = v.get<std::string>();
  const std::string_view text(token);
  const std::size_t colon = text.find(':');
  const std::string_view pitches = text.substr(0, colon);
  float beats = 1.0f;
  if (colon != std::string_view::npos) {
    const std::string_view length = text.substr(colon + 1);
    if (!ParseDecimal(length, beats) || !(beats > 0.0f) || beats > 64.0f) {
      reader.Fail(path, fmt::format("bad length in '{}' (beats, above 0 and at most 64)", token));
    }
  }
  if (pitches != "-") {
    Note note{track.beats, beats, {}};
    std::size_t from = 0;
    // The <= lets an empty last piece through to NoteSemitones, so "C4+" and an empty pitch are
    // refused; after the last pitch, from is size + 1 and the loop ends.
    while (from <= pitches.size()) {
      const std::size_t plus = std::min(pitches.find('+', from), pitches.size());
      const auto semis = NoteSemitones(pitches.substr(from, plus - from));
      if (!semis) {
        reader.Fail(path, fmt::format("bad note '{}' (like C4, F#5, Bb3; '-' rests)", token));
      }
      // Equal temperament on A4 = 440 Hz: C5 is 3 semitones up, so 440 * 2^(3/12) gives about
      // 523.25 Hz.
      note.hz.push_back(440.0f * std::exp2(static_cast<float>(*semis + transpose) / 12.0f));
      from = plus + 1;
    }
    track.notes.push_back(std::move(note));
  }
  // Rests advance the time too: "C4", "-:1", "E4" puts notes at beats 0 and 2 and leaves the track
  // 3 beats long.
  track.beats += beats;
}

Track ReadTrack(const Reader& reader, const json& v, const std::string& path, bool stereo,
                const Instruments& instruments) {
  Fields f(reader, v, path);
  Track track;
  const json& instrument = f.Require("instrument");
  // A string names a shared instrument from ParseInstruments; anything else goes to
  // ReadInstrument, which rejects what is not an array of layers.
  if (instrument.is_string()) {
    const auto it = instruments.find(instrument.get<std::string>());
    if (it == instruments.end()) {
      reader.Fail(f.PathOf("instrument"),
                  fmt::format("unknown instrument '{}'", instrument.get<std::string>()));
    }
    track.instrument = it->second;
  } else {
    track.instrument = ReadInstrument(reader, instrument, f.PathOf("instrument"));
  }
  track.gain = f.Number("gain", 0.001f, 4.0f, track.gain);
  track.gate = f.Number("gate", 0.05f, 4.0f, track.gate);
  track.pan = ReadPan(f, stereo);
  track.start = f.Number("start", 0.0f, 4096.0f, 0.0f);
  track.times = f.Integer("times", 1, 256, 1);
  // Not kept in the track: ReadNote applies it to the frequencies, so it must be read before the
  // notes.
  const int transpose = f.Integer("transpose", -48, 48, 0);
  const json& notes = f.Array("notes");
  if (notes.empty()) reader.Fail(f.PathOf("notes"), "needs at least one note");
  for (std::size_t i = 0; i < notes.size(); ++i) {
    ReadNote(reader, notes[i], Index(f.PathOf("notes"), i), transpose, track);
  }
  if (track.notes.empty()) reader.Fail(f.PathOf("notes"), "has only rests");
  f.Done();
  return track;
}

// Length of the clip in seconds, checking loops hold all their notes.
float ClipSeconds(const Reader& reader, const Recipe& r) {
  float seconds = 0.0f;
  for (const Voice& v : r.voices) {
    // The last repeat decides: start 0.5, count 3, every 0.25 and length 0.1 end at 0.5 + 0.5 +
    // 0.1 = 1.1 s.
    seconds = std::max(
        seconds, v.start + static_cast<float>(v.repeat.count - 1) * v.repeat.every + v.length);
  }
  const float secondsPerBeat = r.tempo > 0.0f ? 60.0f / r.tempo : 0.0f;
  for (std::size_t i = 0; i < r.tracks.size(); ++i) {
    const Track& t = r.tracks[i];
    const float lastPass = t.start + static_cast<float>(t.times - 1) * t.beats;
    // Counts the written beats, with a small tolerance for rounding: two passes of an 8-beat track
    // starting at 0 need a 16-beat loop. The gate does not enter this test.
    if (r.loop && t.start + static_cast<float>(t.times) * t.beats > r.beats + 1e-3f) {
      reader.Fail(Index("tracks", i),
                  fmt::format("notes run to beat {:g} but the loop is {:g} beats",
                              t.start + static_cast<float>(t.times) * t.beats, r.beats));
    }
    for (const Note& n : t.notes) {
      // The gate scales only how long the note is held: with the last pass at beat 4, a one-beat
      // note at 3 with gate 0.5 ends at beat 7.5, which is 3.75 s at 120 beats per minute.
      seconds = std::max(seconds, (lastPass + n.beat + n.beats * t.gate) * secondsPerBeat);
    }
  }
  if (r.loop) {
    // A loop's length comes from its beats alone and replaces the value gathered above: 16 beats
    // at 120 per minute give 8 s. Voices can be checked only now, because their times are in
    // seconds.
    seconds = r.beats * secondsPerBeat;
    for (std::size_t i = 0; i < r.voices.size(); ++i) {
      const Voice& v = r.voices[i];
      if (v.start + static_cast<float>(v.repeat.count - 1) * v.repeat.every + v.length >
          seconds + 1e-3f) {
        reader.Fail(Index("voices", i), "runs past the end of the loop");
      }
    }
  }
  if (seconds > kMaxSeconds) {
    reader.Fail("(length)", fmt::format("{:g} s is longer than {:g} s", seconds, kMaxSeconds));
  }
  return seconds;
}

}  // namespace

Instruments ParseInstruments(const json& instruments) {
  Instruments out;
  if (!instruments.is_object()) {
    throw std::runtime_error(
        fmt::format("instruments: expected an object, got {}", instruments.type_name()));
  }
  for (const auto& item : instruments.items()) {
    // The reader names the instrument and "layers" starts the path, so errors read like
    // "instrument 'x': layers[0].wave: missing".
    const Reader reader(fmt::format("instrument '{}'", item.key()));
    out.emplace(item.key(), ReadInstrument(reader, item.value(), "layers"));
  }
  return out;
}

Recipe ParseRecipe(const json& clip, const Instruments& instruments) {
  // The name is needed for the error prefix before anything is checked, so it is peeked at here; a
  // clip with no usable name is called just "clip", and the reads below report the fault.
  const bool named = clip.is_object() && clip.contains("name") && clip["name"].is_string();
  const Reader reader(named ? fmt::format("clip '{}'", clip["name"].get<std::string>())
                            : std::string("clip"));
  Fields f(reader, clip, "");
  Recipe r;
  r.name = f.String(f.Require("name"), "name");
  if (r.name.empty()) reader.Fail("name", "must not be empty");
  // Kept nowhere; reading it ticks it off for Done and checks that it is a string.
  if (const json* about = f.Get("about")) f.String(*about, "about");
  r.peak = f.RequiredNumber("peak", 0.01f, 1.0f);
  r.stereo = f.Bool("stereo", false);
  r.loop = f.Bool("loop", false);

  if (const json* voices = f.Get("voices")) {
    if (!voices->is_array()) {
      reader.Fail("voices", fmt::format("expected an array, got {}", voices->type_name()));
    }
    for (std::size_t i = 0; i < voices->size(); ++i) {
      r.voices.push_back(ReadVoice(reader, (*voices)[i], Index("voices", i), r.stereo));
    }
  }
  if (const json* tracks = f.Get("tracks")) {
    if (!tracks->is_array()) {
      reader.Fail("tracks", fmt::format("expected an array, got {}", tracks->type_name()));
    }
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      r.tracks.push_back(
          ReadTrack(reader, (*tracks)[i], Index("tracks", i), r.stereo, instruments));
    }
  }
  if (r.voices.empty() && r.tracks.empty()) reader.Fail("voices", "needs voices or tracks");

  // A tempo converts beats to seconds, so it is required for tracks, which count in beats, and for
  // loops, whose length is in beats.
  const bool timed = !r.tracks.empty() || r.loop;
  if (!timed && f.Has("tempo")) reader.Fail("tempo", "only clips with tracks or a loop have one");
  r.tempo = timed ? f.RequiredNumber("tempo", 30.0f, 300.0f) : 0.0f;
  if (!r.loop && f.Has("beats")) reader.Fail("beats", "only looping clips have a fixed length");
  r.beats = r.loop ? f.RequiredNumber("beats", 1.0f, 1024.0f) : 0.0f;
  f.Done();
  // Comes last because it needs the tempo, the beats and all voices and tracks.
  r.seconds = ClipSeconds(reader, r);
  return r;
}

}  // namespace gm::synth
