/*
 * Feeds AudioMixer short clips with chosen sample values and compares its interleaved stereo
 * output with sums worked out by hand. Clip samples are 16-bit integers and the output is float,
 * so expected values are divided by 32768. A mixer keeps its positions, volumes and limiter gain
 * from one Mix call to the next, which makes the number of frames mixed before a check part of
 * that check.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace gm {
namespace {

// Clips and mixers share this rate unless a test passes another, so one clip frame normally fills
// one output frame.
constexpr int kRate = 44100;

// A clip whose sample i (interleaved) is `sample(i)`.
template <typename Sample>
AudioClip MakeClip(std::string name, int channels, std::size_t frames, Sample sample,
                   int rate = kRate) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.channels = channels;
  clip.sampleRate = rate;
  for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i) {
    // The cast also brings back negative values from unsigned arithmetic: `i * 50 - 7000` at i = 0
    // wraps around as a size_t and becomes -7000 again in 16 bits.
    clip.samples.push_back(static_cast<std::int16_t>(sample(i)));
  }
  return clip;
}

// A constant clip makes the expected sum independent of the position in it.
AudioClip Level(std::string name, std::int16_t value, std::size_t frames) {
  return MakeClip(std::move(name), 1, frames, [value](std::size_t) { return value; });
}

std::vector<float> Mix(AudioMixer& mixer, int frames) {
  // The filler 123 shows up in the results if the mixer adds to the buffer or leaves part of it
  // unwritten.
  std::vector<float> out(2 * static_cast<std::size_t>(frames), 123.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

// Both voices read the clips' own samples: a mono clip on both sides, a stereo one side by
// side, from the first sample, a looping one back from its start, a one-shot silent after it.
TEST(AudioMixer, PlaysClipsAsTheirSamplesSay) {
  const AudioClip mono = MakeClip("mono", 1, 300, [](std::size_t i) { return i * 50 - 7000; });
  const AudioClip stereo =
      MakeClip("stereo", 2, 100, [](std::size_t i) { return i % 2 ? -int(i) * 40 : int(i) * 30; });
  AudioMixer mixer(kRate);
  mixer.StartMusic(stereo, true);
  mixer.PlayEffect(mono, 1.0f);
  const std::vector<float> out = Mix(mixer, 400);
  for (std::size_t f = 0; f < 400; ++f) {
    // The stereo loop starts over every 100 frames while the mono clip runs on to 300. At f = 250,
    // m is 50: left is 100 * 30 + 5500 = 8500 and right is -101 * 40 + 5500 = 1460.
    const std::size_t m = f % 100;
    const float left = stereo.samples[2 * m] + (f < 300 ? mono.samples[f] : 0);
    const float right = stereo.samples[2 * m + 1] + (f < 300 ? mono.samples[f] : 0);
    ASSERT_FLOAT_EQ(out[2 * f], left / 32768.0f) << f;
    ASSERT_FLOAT_EQ(out[2 * f + 1], right / 32768.0f) << f;
  }
  EXPECT_EQ(mixer.SoundingEffects(), 0) << "the one-shot ended";
  EXPECT_TRUE(mixer.MusicSounding());

  mixer.StartMusic(stereo, false);
  Mix(mixer, 100);
  EXPECT_FALSE(mixer.MusicSounding()) << "music that does not loop ends";
  for (float v : Mix(mixer, 16)) ASSERT_EQ(v, 0.0f);
}

TEST(AudioMixer, MoreOneShotsThanVoicesReplaceTheOldest) {
  std::vector<AudioClip> clips;
  // `<=` makes one clip more than there are voices.
  for (int i = 0; i <= AudioMixer::kEffectVoices; ++i) {
    clips.push_back(
        Level("pop" + std::to_string(i), static_cast<std::int16_t>(10 * (i + 1)), 1000));
  }
  AudioMixer mixer(kRate);
  for (int i = 0; i < AudioMixer::kEffectVoices; ++i) mixer.PlayEffect(clips[i], 1.0f);
  EXPECT_EQ(mixer.SoundingEffects(), AudioMixer::kEffectVoices);
  mixer.PlayEffect(clips.back(), 1.0f);
  EXPECT_EQ(mixer.SoundingEffects(), AudioMixer::kEffectVoices);
  // The first one (level 10) gave way to the last (level 330).
  int sum = 0;
  // With 33 clips the levels 10 to 330 add up to 5610; without the replaced first one, 5600
  // remains.
  for (int i = 1; i <= AudioMixer::kEffectVoices + 1; ++i) sum += 10 * i;
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], static_cast<float>(sum - 10) / 32768.0f);
}

// Each group has its own volume; a change glides across one block, then holds.
TEST(AudioMixer, MusicAndEffectsVolumesAreApartAndGlide) {
  const AudioClip tune = Level("tune", 8000, 10000);
  const AudioClip pop = Level("pop", 4000, 10000);
  AudioMixer mixer(kRate);
  mixer.StartMusic(tune, true);
  mixer.PlayEffect(pop, 0.5f);
  EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], (8000 + 2000) / 32768.0f);

  mixer.SetVolumes(0.25f, 0.0f);
  const std::vector<float> glide = Mix(mixer, 100);
  EXPECT_FLOAT_EQ(glide[0], (8000 + 2000) / 32768.0f) << "from where it was";
  for (std::size_t f = 1; f < 100; ++f) ASSERT_LT(glide[2 * f], glide[2 * f - 2]) << f;
  // A straight glide from 10000 to 2000 over 100 frames drops 80 a frame and stands at 2080 on the
  // last, hence the tolerance of 100.
  EXPECT_NEAR(glide[198], 2000 / 32768.0f, 100 / 32768.0f);
  for (float v : Mix(mixer, 8)) ASSERT_FLOAT_EQ(v, 2000 / 32768.0f);

  mixer.SetVolumes(7.0f, -1.0f);  // held to 0..1
  // This block absorbs the glide, so the next one shows the settled volumes: music at 1, effects
  // at 0.
  Mix(mixer, 8);
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 8000 / 32768.0f);
}

TEST(AudioMixer, PausedMusicKeepsItsPlace) {
  const AudioClip ramp = MakeClip("ramp", 1, 1000, [](std::size_t i) { return i * 10; });
  AudioMixer mixer(kRate);
  mixer.StartMusic(ramp, false);
  Mix(mixer, 10);
  mixer.SetMusicPaused(true);
  EXPECT_FALSE(mixer.MusicSounding());
  EXPECT_EQ(Mix(mixer, 50)[0], 0.0f);
  mixer.SetMusicPaused(false);
  // Ten frames were played before the pause, so the next sample is number 10, with value 100. Had
  // the 50 paused frames counted, it would be 600.
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 100 / 32768.0f);
}

// A clip made at half the output rate lasts twice as long, each added frame halfway between.
TEST(AudioMixer, AClipAtAnotherRateKeepsItsPitchAndLength) {
  const AudioClip slow = MakeClip(
      "slow", 1, 100, [](std::size_t i) { return i * 100; }, kRate / 2);
  AudioMixer mixer(kRate);
  mixer.PlayEffect(slow, 1.0f);
  const std::vector<float> out = Mix(mixer, 198);
  for (std::size_t f = 0; f < 198; ++f) {
    // Source frames are 100 apart and two output frames long: output 3 lies between 100 and 200,
    // at 150.
    ASSERT_FLOAT_EQ(out[2 * f] * 32768.0f, 50.0f * static_cast<float>(f)) << f;
  }
  // Output frame 198 falls on the last source frame, 99, so the voice is still active here and
  // ends within the next two frames.
  EXPECT_EQ(mixer.SoundingEffects(), 1);
  Mix(mixer, 2);
  EXPECT_EQ(mixer.SoundingEffects(), 0);
}

// Loud sounds together duck instead of clipping; quiet ones pass untouched.
TEST(AudioMixer, TheLimiterKeepsTheSumBelowFullScale) {
  const AudioClip loud = Level("loud", 20000, 20000);
  AudioMixer mixer(kRate);
  mixer.StartMusic(loud, true);
  for (int i = 0; i < 4; ++i) mixer.PlayEffect(loud, 1.0f);
  for (float v : Mix(mixer, 4096)) ASSERT_LE(std::abs(v), AudioMixer::kCeiling + 1e-6f);
  // Five copies of 20000 sum to about 3.05 times full scale, so fitting below 1 takes a gain of
  // about 0.33.
  EXPECT_LT(mixer.limiter().gain(), 0.5f);
}

TEST(AudioMixer, NamesWhyAClipCannotPlay) {
  // Each bad clip below is a copy of this one with a single field spoiled, so the reason given can
  // only come from that field.
  AudioClip good = Level("good", 1, 10);
  EXPECT_EQ(AudioMixer::WhyUnplayable(good), nullptr);
  AudioClip empty = good;
  empty.samples.clear();
  AudioClip surround = good;
  surround.channels = 6;
  AudioClip rateless = good;
  rateless.sampleRate = 0;
  for (const auto& [clip, why] :
       {std::pair{&empty, "no samples"}, std::pair{&surround, "only mono and stereo clips play"},
        std::pair{&rateless, "no sample rate"}}) {
    // A null result means playable, and building a std::string from null is undefined, so this
    // must stop the test first.
    ASSERT_NE(AudioMixer::WhyUnplayable(*clip), nullptr);
    EXPECT_EQ(std::string(AudioMixer::WhyUnplayable(*clip)), why);
    AudioMixer mixer(kRate);
    mixer.PlayEffect(*clip, 1.0f);
    EXPECT_EQ(mixer.SoundingEffects(), 0) << why;
  }
}

}  // namespace
}  // namespace gm
