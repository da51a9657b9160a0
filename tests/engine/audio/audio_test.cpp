#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_recipe.h"
#include "engine/audio/audio_recording.h"
#include "engine/audio/audio_synth.h"
#include "engine/base/log.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace gm {
namespace {

using nlohmann::json;

// The game's own data file, so an edit to the clips can fail the library tests below without any
// change in code.
const std::filesystem::path kClipsFile =
    std::filesystem::path(GM_SOURCE_DIR) / "data" / "audio" / "clips.json";

// Mono frame i as a fraction of full scale.
float At(const AudioClip& clip, std::size_t frame, int channel = 0) {
  // Samples are interleaved: channel 1 of frame 3 in a stereo clip is samples[7].
  return clip.samples[frame * clip.channels + channel] / 32768.0f;
}

// Reads the samples directly, so a library clip counts zero frames until it has been made.
std::size_t Frames(const AudioClip& clip) { return clip.samples.size() / clip.channels; }

// Sign changes of channel 0 in frames [from, to).
int ZeroCrossings(const AudioClip& clip, std::size_t from, std::size_t to) {
  // Starts at from + 1 because each step compares a frame with the one before it. Zero counts as
  // positive, so a wave that touches zero without going below adds no crossing.
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if ((At(clip, i - 1) < 0.0f) != (At(clip, i) < 0.0f)) ++crossings;
  }
  return crossings;
}

// Root mean square of channel 0 in [from, to). A steady sine with peak 0.2 gives about 0.14, and
// an empty range gives 0 instead of dividing by zero.
float Rms(const AudioClip& clip, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += At(clip, i) * At(clip, i);
  return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

// Only std::runtime_error is turned into text. Another exception, such as the json library's own,
// passes through and fails the test, so callers also check that errors arrive as the expected
// type.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(AudioSynth, SameRecipeRendersSameSamplesAndSeedsMatter) {
  // Noise and repeat jitter are the parts of a recipe that could vary between runs; the saw voice
  // with vibrato adds a part that has no seed.
  json clip = json::parse(R"({"name": "fizz", "peak": 0.25, "voices": [
    {"wave": "noise", "freq": 900, "lowpass": [4000, 300], "length": 0.2, "seed": 7,
     "repeat": {"count": 3, "every": 0.05, "jitter": 4}},
    {"wave": "saw", "freq": [300, 900], "length": 0.25, "vibrato": {"rate": 6, "depth": 0.5}}]})");
  const AudioClip a = SynthesizeClip(clip);
  const AudioClip b = SynthesizeClip(clip);
  EXPECT_EQ(a.samples, b.samples);
  // Only the first voice's seed changes, so any difference in the samples comes from it.
  clip["voices"][0]["seed"] = 8;
  EXPECT_NE(SynthesizeClip(clip).samples, a.samples);
}

TEST(AudioSynth, EnvelopesStartAndEndAtSilenceAndPeakIsNormalized) {
  // A full-sustain square is the harshest case for clicks at the edges.
  const AudioClip clip = SynthesizeClip(json::parse(R"({"name": "edge", "peak": 0.3, "voices": [
    {"wave": "square", "freq": 220, "length": 0.3, "env": {"attack": 0.002, "release": 0.004}}]})"));
  // 0.3 s at 44100 frames per second.
  ASSERT_EQ(Frames(clip), 13230u);
  EXPECT_EQ(clip.samples.front(), 0);
  // The release may stop a step short of zero: 50 out of 32768 is about 0.0015 of full scale.
  EXPECT_LE(std::abs(clip.samples.back()), 50);
  EXPECT_NEAR(clip.peak(), 0.3f, 0.001f);
  // The 2 ms attack (88 frames) ramps up rather than jumping.
  for (std::size_t i = 0; i < 88; ++i) {
    // The limit is a straight line up to the peak: about 0.0034 at frame 0, 0.15 at frame 43 and
    // the full 0.3 at frame 87. A square wave without an attack would exceed it at once.
    EXPECT_LE(std::abs(At(clip, i)), 0.3f * (static_cast<float>(i) + 1.0f) / 88.0f) << i;
  }
}

TEST(AudioSynth, PitchFollowsFreqAndSweep) {
  const AudioClip steady = SynthesizeClip(json::parse(
      R"({"name": "a", "peak": 0.2, "voices": [{"wave": "sine", "freq": 441, "length": 1}]})"));
  // A sine crosses zero twice per cycle, so 441 Hz for one second gives 882. The margin of 3
  // covers crossings lost at the edges.
  EXPECT_NEAR(ZeroCrossings(steady, 0, Frames(steady)), 882, 3);

  const AudioClip rising = SynthesizeClip(json::parse(R"({"name": "up", "peak": 0.2, "voices": [
    {"wave": "triangle", "freq": [200, 800], "length": 1}]})"));
  const std::size_t n = Frames(rising);
  // Exponential: the first tenth averages ~214 Hz, the last ~746 Hz.
  const float ratio = static_cast<float>(ZeroCrossings(rising, n * 9 / 10, n)) /
                      static_cast<float>(ZeroCrossings(rising, 0, n / 10));
  // Frequency grows by a factor of 4 over the second, and the two slices lie 0.9 s apart: 4 to the
  // power 0.9 is 3.48.
  EXPECT_NEAR(ratio, 3.48f, 0.2f);
}

TEST(AudioSynth, NotesFollowTempoRestsAndLoopsWrapTails) {
  const AudioClip tune = SynthesizeClip(json::parse(R"({"name": "tune", "peak": 0.2, "tempo": 120,
    "tracks": [{"instrument": [{"wave": "sine", "ratio": 1}], "gate": 1,
                "notes": ["A4:1", "-:1", "A4+E5:1"]}]})"));
  // At tempo 120 a beat lasts 0.5 s, or 22050 frames, so three one-beat entries make 1.5 s and the
  // ranges below are one beat each.
  EXPECT_NEAR(tune.seconds(), 1.5f, 0.001f);
  EXPECT_GT(Rms(tune, 0, 22050), 0.05f);
  // The rest must be exactly silent, which also shows that with gate 1 the first note does not
  // ring into the next beat.
  EXPECT_EQ(Rms(tune, 22050, 44100), 0.0f);
  EXPECT_GT(Rms(tune, 44100, 66150), 0.05f);

  // The last note rings two beats past the loop's end; its tail must reappear at the start.
  const AudioClip loop = SynthesizeClip(json::parse(R"({"name": "loop", "peak": 0.2, "tempo": 120,
    "loop": true, "beats": 4, "tracks": [{"instrument": [{"wave": "sine", "ratio": 1}],
    "gate": 2, "notes": ["-:3", "C5:1"]}]})"));
  // The loop is 4 beats, or 88200 frames, and stays that long although its last note runs on past
  // the end.
  EXPECT_NEAR(loop.seconds(), 2.0f, 0.001f);
  // The note starts at beat 3 and gate 2 makes it last two beats, to beat 5. The part after beat 4
  // is added to beat 0, so frames 0 to 22050 sound and the next two beats stay silent.
  EXPECT_GT(Rms(loop, 0, 11025), 0.05f);
  EXPECT_EQ(Rms(loop, 22050, 66150), 0.0f);
}

TEST(AudioSynth, StereoPanPlacesVoices) {
  const AudioClip clip = SynthesizeClip(json::parse(R"({"name": "left", "peak": 0.2,
    "stereo": true, "voices": [{"wave": "sine", "freq": 300, "length": 0.2, "pan": -1}]})"));
  ASSERT_EQ(clip.channels, 2);
  float right = 0.0f;
  // Channel 1 is the right side; pan -1 has to leave next to nothing there.
  for (std::size_t i = 0; i < Frames(clip); ++i) right = std::max(right, std::abs(At(clip, i, 1)));
  EXPECT_LT(right, 0.001f);
  // The peak is still 0.2 with the whole voice on one side.
  EXPECT_NEAR(clip.peak(), 0.2f, 0.001f);
}

TEST(AudioSynth, NamedInstrumentsAreSharedAndChecked) {
  // The layers give a `ratio` to the note's pitch where clip voices give a fixed `freq`.
  const synth::Instruments instruments = synth::ParseInstruments(json::parse(
      R"({"reed": [{"wave": "saw", "ratio": 1, "lowpass": 1200}, {"wave": "sine", "ratio": 2}]})"));
  const AudioClip clip = SynthesizeClip(json::parse(R"({"name": "tooty", "peak": 0.2,
    "tempo": 100, "tracks": [{"instrument": "reed", "notes": ["C4:1", "G4:1"]}]})"),
                                        instruments);
  // Two beats at 100 bpm, the last note sounding for 0.9 of its beat.
  EXPECT_NEAR(clip.seconds(), 1.14f, 0.001f);

  // Instrument errors name the instrument and the layer, since no clip is involved yet.
  EXPECT_EQ(ErrorOf([] { synth::ParseInstruments(json::parse(R"({"reed": [{"wave": "saw"}]})")); }),
            "instrument 'reed': layers[0].ratio: missing");
  EXPECT_EQ(ErrorOf([] { synth::ParseInstruments(json::parse(R"({"reed": []})")); }),
            "instrument 'reed': layers: expected a non-empty array of layers, got an empty array");
}

// A recipe as JSON text and the complete message it must be refused with.
struct BadClip {
  const char* json;
  const char* error;
};

class AudioSynthRejects : public testing::TestWithParam<BadClip> {};

TEST_P(AudioSynthRejects, NamingClipAndField) {
  const BadClip& bad = GetParam();
  // The whole message is compared, so rewording an error in the synthesizer means changing its row
  // in the table too.
  EXPECT_EQ(ErrorOf([&] { SynthesizeClip(json::parse(bad.json)); }), bad.error);
}

// The prefix most rows share; it is cut from their test names below.
constexpr std::string_view kProbe = "clip 'probe': ";

// Builds a clip with one sine voice and puts `extra` among that voice's fields. `extra` has to be
// a string literal, because adjacent literals are joined at compile time, and it carries `freq`
// and `length` itself so that a row can leave one out.
#define VOICE(extra) R"({"name": "probe", "peak": 0.2, "voices": [{"wave": "sine", )" extra "}]}"

// Some rows hold more than one mistake and so also fix which check comes first: a peak of "loud"
// with no voices reports the peak, and an unknown wave is reported before the missing freq. Limits
// that depend on several fields show their sums: 0.08 + 0.05 s does not fit in 0.1 s, and notes of
// 1 and 2 beats reach beat 3 in a loop of 2.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioSynthRejects,
    testing::Values(
        BadClip{R"({"peak": 0.2, "voices": []})", "clip: name: missing"},
        BadClip{R"({"name": "probe", "voices": [{"wave": "sine", "freq": 9, "length": 1}]})",
                "clip 'probe': peak: missing"},
        BadClip{R"({"name": "probe", "peak": "loud", "voices": []})",
                "clip 'probe': peak: expected a number, got string"},
        BadClip{R"({"name": "probe", "peak": 1.5, "voices": []})",
                "clip 'probe': peak: must be between 0.01 and 1, got 1.5"},
        BadClip{R"({"name": "probe", "peak": 0.2, "voices": []})",
                "clip 'probe': voices: needs voices or tracks"},
        BadClip{R"({"name": "probe", "peak": 0.2, "volume": 1,
                    "voices": [{"wave": "sine", "freq": 440, "length": 0.1}]})",
                "clip 'probe': volume: unknown field"},
        BadClip{R"({"name": "probe", "peak": 0.2, "voices": [3]})",
                "clip 'probe': voices[0]: expected an object, got number"},
        BadClip{VOICE(R"("freq": 440, "length": 0.1, "atack": 0.01)"),
                "clip 'probe': voices[0].atack: unknown field"},
        BadClip{R"({"name": "probe", "peak": 0.2, "voices": [{"wave": "sawtooth"}]})",
                "clip 'probe': voices[0].wave: unknown wave 'sawtooth' (sine, square, triangle, "
                "saw, noise)"},
        BadClip{VOICE(R"("length": 0.1)"), "clip 'probe': voices[0].freq: missing"},
        BadClip{VOICE(R"("freq": [440], "length": 0.1)"),
                "clip 'probe': voices[0].freq: expected a number or [from, to], got an array of 1"},
        BadClip{VOICE(R"("freq": [440, 0], "length": 0.1)"),
                "clip 'probe': voices[0].freq[1]: must be between 1 and 20000, got 0"},
        BadClip{VOICE(R"("freq": 440, "length": 0.1, "sweep": "log")"),
                "clip 'probe': voices[0].sweep: expected \"exp\" or \"linear\", got 'log'"},
        BadClip{VOICE(R"("freq": 440, "length": 0.1, "duty": 0.2)"),
                "clip 'probe': voices[0].duty: only square waves have a duty cycle"},
        BadClip{VOICE(R"("freq": 440, "length": 0.1, "env": {"attack": -1})"),
                "clip 'probe': voices[0].env.attack: must be between 0.001 and 10, got -1"},
        BadClip{VOICE(R"("freq": 440, "length": 0.1, "env": {"sustain": 0.5})"),
                "clip 'probe': voices[0].env.sustain: a sustain below 1 needs a decay to reach "
                "it"},
        BadClip{VOICE(R"("freq": 440, "length": 0.1, "env": {"attack": 0.08, "release": 0.05})"),
                "clip 'probe': voices[0].env: attack + release (0.13 s) do not fit in the length "
                "(0.1 s)"},
        BadClip{VOICE(R"("freq": 440, "length": 0.1, "vibrato": {"rate": 5})"),
                "clip 'probe': voices[0].vibrato.depth: missing"},
        BadClip{VOICE(R"("freq": 440, "length": 0.1, "gain": true)"),
                "clip 'probe': voices[0].gain: expected a number, got boolean"},
        BadClip{VOICE(R"("freq": 440, "length": 0.1, "repeat": {"count": 1.5, "every": 0.1})"),
                "clip 'probe': voices[0].repeat.count: expected a whole number, got number"},
        BadClip{VOICE(R"("freq": 440, "length": 0.1, "repeat": {"count": 0, "every": 0.1})"),
                "clip 'probe': voices[0].repeat.count: must be between 1 and 64, got 0"},
        BadClip{VOICE(R"("freq": 440, "length": 0.1, "pan": 0.5)"),
                "clip 'probe': voices[0].pan: needs \"stereo\": true"},
        BadClip{R"({"name": "probe", "peak": 0.2, "tracks": [
                    {"instrument": [{"wave": "sine", "ratio": 1}], "notes": ["A4"]}]})",
                "clip 'probe': tempo: missing"},
        BadClip{R"({"name": "probe", "peak": 0.2, "tempo": 90, "tracks": [
                    {"instrument": [{"wave": "sine", "ratio": 1}], "notes": ["A4", "H4:1"]}]})",
                "clip 'probe': tracks[0].notes[1]: bad note 'H4:1' (like C4, F#5, Bb3; '-' "
                "rests)"},
        BadClip{R"({"name": "probe", "peak": 0.2, "tempo": 90, "tracks": [
                    {"instrument": [{"wave": "sine", "ratio": 1}], "notes": ["A4+:1"]}]})",
                "clip 'probe': tracks[0].notes[0]: bad note 'A4+:1' (like C4, F#5, Bb3; '-' "
                "rests)"},
        BadClip{R"({"name": "probe", "peak": 0.2, "tempo": 90, "tracks": [
                    {"instrument": [{"wave": "sine", "ratio": 1}], "notes": ["A4:soon"]}]})",
                "clip 'probe': tracks[0].notes[0]: bad length in 'A4:soon' (beats, above 0 and "
                "at most 64)"},
        BadClip{R"({"name": "probe", "peak": 0.2, "tempo": 90, "tracks": [
                    {"instrument": "kazoo", "notes": ["A4"]}]})",
                "clip 'probe': tracks[0].instrument: unknown instrument 'kazoo'"},
        BadClip{R"({"name": "probe", "peak": 0.2, "tempo": 90, "tracks": [
                    {"instrument": [{"wave": "sine", "freq": 440}], "notes": ["A4"]}]})",
                "clip 'probe': tracks[0].instrument[0].ratio: missing"},
        BadClip{R"({"name": "probe", "peak": 0.2, "tempo": 90, "loop": true, "beats": 2,
                    "tracks": [{"instrument": [{"wave": "sine", "ratio": 1}],
                                "notes": ["A4:1", "C5:2"]}]})",
                "clip 'probe': tracks[0]: notes run to beat 3 but the loop is 2 beats"},
        BadClip{R"({"name": "probe", "peak": 0.2, "tempo": 90, "beats": 2, "tracks": [
                    {"instrument": [{"wave": "sine", "ratio": 1}], "notes": ["A4"]}]})",
                "clip 'probe': beats: only looping clips have a fixed length"}),
    [](const auto& info) {
      std::string_view error = info.param.error;
      // The row without a clip name starts with "clip: " and keeps its text whole. GoogleTest
      // needs the resulting names to be unique within the suite, so two rows must not come out the
      // same.
      error.remove_prefix(error.starts_with(kProbe) ? kProbe.size() : 0);
      return gm::test::CaseName(error);
    });

#undef VOICE

TEST(AudioLibrary, LoadsEveryGameClipWithinLoudnessAndLengthBounds) {
  const AudioLibrary library = AudioLibrary::Load(kClipsFile);
  // The 23 one-shot effects, held to tighter limits than the music, which is checked on its own
  // further down.
  const std::vector<std::string> effects = {
      "dopMoiCaSound",  "dopMoiItemSound",     "biDopSound",     "gameWinSound",
      "gameLoseSound",  "buttonSound",         "songBienSound",  "bienHinhSound",
      "botNuocSound",   "thaCaXuongNuocSound", "catchFishSound", "clockSound",
      "samSetSound",    "giamTocDoSound",      "bomTimeSound",   "bomSound",
      "vitSound",       "finishKeoCauSound",   "coinCollect",    "coinCollectButton",
      "coinDropButton", "catJumpSound",        "catEatSound"};
  // The extra one is the music. A clip added to the data file makes this fail until it is listed
  // here, which keeps new clips from escaping the limits below.
  EXPECT_EQ(library.clips().size(), effects.size() + 1);
  EXPECT_EQ(library.Find("noSuchSound"), nullptr);

  for (const std::string& name : effects) {
    SCOPED_TRACE(name);
    const AudioClip* clip = library.Find(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, name);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_GE(clip->seconds(), 0.1f);
    EXPECT_LE(clip->seconds(), 1.5f);
    // Three copies at once must stay well clear of full scale.
    EXPECT_LE(clip->peak(), 0.3f);
    // Guards against a clip that is valid but practically silent. Rms and Frames read the samples
    // directly, so they come after the calls to seconds() and peak().
    EXPECT_GT(Rms(*clip, 0, Frames(*clip)), 0.01f);
    // No clicks at either edge.
    EXPECT_LE(std::abs(At(*clip, 0)), 0.002f);
    // 0.002 of full scale is about 65 in 16-bit steps, close enough to silence at the end.
    EXPECT_LE(std::abs(At(*clip, Frames(*clip) - 1)), 0.002f);
  }

  const AudioClip* music = library.Find("music");
  ASSERT_NE(music, nullptr);
  EXPECT_GE(music->seconds(), 20.0f);
  EXPECT_LE(music->seconds(), 40.0f);
  // Under the loudest effects the limiter ducks the mix by a few dB at most.
  EXPECT_LE(music->peak(), 0.45f);
  // The loop seam: the last frame flows into the first like any neighbouring pair.
  for (int channel = 0; channel < music->channels; ++channel) {
    // Each channel is compared with itself, as a jump in just one of them would already click on
    // each pass of the loop.
    EXPECT_LE(std::abs(At(*music, Frames(*music) - 1, channel) - At(*music, 0, channel)), 0.01f);
  }
}

// Coarse shape of a clip: length, plus loudness and brightness over eight slices.
std::vector<float> Fingerprint(const AudioClip& clip) {
  // Length is weighted by 4, so two clips alike in all else need to differ by more than 0.125 s to
  // pass the 0.5 limit used below.
  std::vector<float> print = {clip.seconds() * 4.0f};
  const std::size_t n = Frames(clip);
  // The loudest slice is the yardstick for the others, so two clips that differ only in volume get
  // the same print. The clip must hold some sound, or the division below has a zero divisor.
  const float loudest = [&] {
    float most = 0.0f;
    for (int s = 0; s < 8; ++s) most = std::max(most, Rms(clip, n * s / 8, n * (s + 1) / 8));
    return most;
  }();
  for (int s = 0; s < 8; ++s) {
    // Multiplying before dividing lets the slices meet without gaps even when n is not a multiple
    // of 8: 13230 frames give 0 to 1653, then 1653 to 3307.
    const std::size_t from = n * s / 8, to = n * (s + 1) / 8;
    print.push_back(Rms(clip, from, to) / loudest);
    // Crossings per frame times 44.1 frames per millisecond: a 441 Hz sine has 0.882.
    const float crossingsPerMs =
        static_cast<float>(ZeroCrossings(clip, from, to)) / static_cast<float>(to - from) * 44.1f;
    // The logarithm keeps bright clips from drowning out the other values: 0.882 crossings become
    // 0.91, and doubling a high rate adds only about 1. The 1 added inside gives a slice without
    // crossings 0.
    print.push_back(std::log2(1.0f + crossingsPerMs));
  }
  return print;
}

TEST(AudioLibrary, EveryClipSoundsDifferentFromEveryOther) {
  const AudioLibrary library = AudioLibrary::Load(kClipsFile);
  const auto& clips = library.clips();
  std::vector<std::vector<float>> prints;
  for (const AudioClip& clip : clips) prints.push_back(Fingerprint(clip));
  // `b` starts after `a`, so each pair is compared once and no clip with itself.
  for (std::size_t a = 0; a < clips.size(); ++a) {
    for (std::size_t b = a + 1; b < clips.size(); ++b) {
      float distance = 0.0f;
      // Each print holds 17 numbers, the length and two for each of eight slices, so one index
      // serves both.
      for (std::size_t k = 0; k < prints[a].size(); ++k) {
        distance += (prints[a][k] - prints[b][k]) * (prints[a][k] - prints[b][k]);
      }
      // The square root makes this a plain distance, the scale on which 0.5 was set.
      EXPECT_GT(std::sqrt(distance), 0.5f) << clips[a].name << " vs " << clips[b].name;
    }
  }
}

// Nothing is synthesised at load: a clip is made when its samples are first needed, on the
// asking thread when it waits, in the background when it only asks whether they are ready.
TEST(AudioLibrary, MakesAClipOnlyWhenItIsFirstNeeded) {
  const AudioLibrary library = AudioLibrary::Load(kClipsFile);
  const AudioClip* button = library.Find("buttonSound");
  const AudioClip* music = library.Find("music");
  const AudioClip* coin = library.Find("coinCollect");
  ASSERT_TRUE(button && music && coin);
  // Gives a background worker time to show itself if loading had started one.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (const AudioClip* clip : {button, music, coin}) {
    // Looks at `samples` directly, because asking ready() would itself start the work.
    EXPECT_TRUE(clip->samples.empty()) << clip->name << " made before it was needed";
  }
  // Returns once the samples exist, so the two checks after it need no polling.
  button->WaitReady();
  EXPECT_TRUE(button->ready());
  EXPECT_FALSE(button->samples.empty());
  while (!music->ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The loop above both starts the music, with its first ready() call, and watches for its end.
  EXPECT_GT(music->seconds(), 1.0f);
  // Making the other two clips must not have set off this one as well.
  EXPECT_TRUE(coin->samples.empty()) << "a clip nobody asked for stays unmade";
}

TEST(AudioLibrary, CanBeDroppedWhileStillRendering) {
  // Workers must stop and be joined before the clips they write into go away.
  for (int i = 0; i < 3; ++i) {
    AudioLibrary library = AudioLibrary::Load(kClipsFile);
    // `moved` now owns the clips. At the end of each round it is destroyed first and the emptied
    // `library` after it, so both a full and a moved-from library have to go away cleanly.
    AudioLibrary moved = std::move(library);
    ASSERT_NE(moved.Find("buttonSound"), nullptr);
  }
}

// The text of a clips file and the start of its error; unlike in BadClip, the rest of the message
// is left open.
struct BadFile {
  const char* text;
  const char* error;  // after "<file>: "
};

class AudioLibraryRejects : public testing::TestWithParam<BadFile> {};

TEST_P(AudioLibraryRejects, NamingTheFile) {
  // A folder of its own: the cases run as parallel processes.
  gm::test::TempDir dir;
  const std::filesystem::path file = dir.path() / "clips.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // opens the file.
  std::ofstream(file) << GetParam().text;
  // A syntax error names the line too: "<file>:1: not valid JSON".
  EXPECT_THAT(ErrorOf([&] { AudioLibrary::Load(file); }),
              testing::AnyOf(testing::StartsWith(file.string() + ": " + GetParam().error),
                             testing::StartsWith(file.string() + ":1: " + GetParam().error)));
}

// The first row is cut off in mid-array to get a syntax error. The others are valid JSON with
// wrong content, and the duplicate name is blamed on the second entry, clips[1], not on the first.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioLibraryRejects,
    testing::Values(
        BadFile{"{\"clips\": [", "not valid JSON"},
        BadFile{R"({"clips": {}})", "clips: expected an array, got object"},
        BadFile{R"({"sounds": []})", "sounds: unknown field"},
        BadFile{R"({"clips": [{"name": "pop", "peak": 0.2, "voices": [
                   {"wave": "sine", "freq": 900, "length": -1}]}]})",
                "clip 'pop': voices[0].length: must be between 0.005 and 120, got -1"},
        BadFile{R"({"clips": [
                   {"name": "pop", "peak": 0.2, "voices": [{"wave": "sine", "freq": 9, "length": 1}]},
                   {"name": "pop", "peak": 0.2, "voices": [{"wave": "sine", "freq": 9, "length": 1}]}
                 ]})",
                "clip 'pop': clips[1]: duplicate name"},
        BadFile{
            R"({"instruments": {"reed": [{"wave": "saw", "ratio": 1, "pan": 1}]}, "clips": []})",
            "instrument 'reed': layers[0].pan: unknown field"}),
    [](const auto& info) { return gm::test::CaseName(info.param.error); });

TEST(AudioLibrary, MissingFileIsReported) {
  // The text in brackets is the system's own for a missing file, so the message tells it apart
  // from one that exists but cannot be read.
  EXPECT_EQ(ErrorOf([] { AudioLibrary::Load("/nonexistent/clips.json"); }),
            "/nonexistent/clips.json: cannot be opened (No such file or directory)");
}

// The extra pair of braces around the voice makes `voices` an array holding one object; without it
// the json library would build the object alone.
AudioClip Beep(std::string name, float seconds = 0.5f) {
  return SynthesizeClip(json{{"name", std::move(name)},
                             {"peak", 0.2},
                             {"voices", {{{"wave", "sine"}, {"freq", 660}, {"length", seconds}}}}});
}

TEST(RecordingAudio, RecordsEachPlayWithItsFrameAndLabel) {
  const AudioClip coin = Beep("coin");
  const AudioClip tune = Beep("tune");
  RecordingAudio audio;
  // The frame set here is stamped on the events that follow until the next SetFrame.
  audio.SetFrame(10);
  audio.PlayOneShot(coin, 1.0f, "catch");
  audio.PlayOneShot(coin, 0.5f, "catch");
  audio.PlayMusic(tune, true);
  audio.SetFrame(11);
  audio.PlayMusic(tune, true);  // already playing: nothing new
  audio.PlayOneShot(coin, 1.0f, "buy");
  // Taking the labels empties their list, as the next line checks, but leaves the events alone:
  // all of them are still there below. Music has no label and does not appear.
  EXPECT_EQ(audio.TakeLabels(), (std::vector<std::string>{"catch", "catch", "buy"}));
  EXPECT_TRUE(audio.TakeLabels().empty());

  audio.SetFrame(12);
  audio.PauseMusic();
  audio.PauseMusic();  // already paused
  EXPECT_FALSE(audio.MusicPlaying());
  // Pausing the device neither blocks the next request nor adds an event of its own.
  audio.SetDevicePaused(true);
  audio.PlayMusic(tune, true);
  EXPECT_TRUE(audio.MusicPlaying());
  EXPECT_TRUE(audio.devicePaused());

  const auto& events = audio.events();
  // Nine calls to play or pause were made, less the two repeats that changed nothing and the
  // one... so the size has to be confirmed before events are indexed.
  ASSERT_EQ(events.size(), 6u);
  const std::vector<std::tuple<std::uint64_t, std::string, std::string, std::string>> expected = {
      {10, "oneshot", "coin", "catch"}, {10, "oneshot", "coin", "catch"},
      {10, "music_play", "tune", ""},   {11, "oneshot", "coin", "buy"},
      {12, "music_pause", "tune", ""},  {12, "music_play", "tune", ""}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // std::tie compares the four fields in one go without copying them; volume is left out and
    // checked separately.
    EXPECT_EQ(std::tie(events[i].frame, events[i].kind, events[i].clip, events[i].label),
              expected[i])
        << i;
  }
  // Event 1 is the second coin, the one asked for at half volume.
  EXPECT_FLOAT_EQ(events[1].volume, 0.5f);
}

}  // namespace
}  // namespace gm
