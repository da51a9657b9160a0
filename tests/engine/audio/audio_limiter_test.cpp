#include "engine/audio/audio_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace gm {
namespace {

constexpr int kRate = 44100;

// Stereo frames of a sine at `level`, the right channel at half the left.
std::vector<float> Tone(float level, int frames, float hz = 440) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  for (int f = 0; f < frames; ++f) {
    const float x = level * std::sin(2 * std::numbers::pi_v<float> * hz * f / kRate);
    out[f * 2] = x;
    out[f * 2 + 1] = x * 0.5f;
  }
  return out;
}

float Loudest(const std::vector<float>& samples, std::size_t from = 0) {
  float most = 0;
  for (std::size_t i = from; i < samples.size(); ++i) most = std::max(most, std::abs(samples[i]));
  return most;
}

TEST(AudioLimiter, QuietMixesPassUnchanged) {
  AudioLimiter limiter(kRate, 0.97f, 0.15f);
  const std::vector<float> tone = Tone(0.9f, kRate / 4);
  std::vector<float> out = tone;
  limiter.Process(out.data(), kRate / 4, 2);
  EXPECT_EQ(out, tone);
  EXPECT_EQ(limiter.gain(), 1.0f);
}

// Music with three copies of an effect on top sums past full scale: the limiter holds every
// sample at its ceiling, keeps the two channels in proportion, and lets go afterwards.
TEST(AudioLimiter, OverlappingSoundsDuckInsteadOfClipping) {
  AudioLimiter limiter(kRate, 0.97f, 0.15f);
  const int burst = kRate / 10;
  std::vector<float> mix = Tone(0.44f, kRate);
  const std::vector<float> effect = Tone(0.3f, burst, 1320);
  for (std::size_t i = 0; i < effect.size(); ++i) mix[kRate / 5 * 2 + i] += 3 * effect[i];
  ASSERT_GT(Loudest(mix), 1.1f);

  std::vector<float> out = mix;
  limiter.Process(out.data(), kRate, 2);
  EXPECT_LE(Loudest(out), 0.97f + 1e-6f);
  for (std::size_t f = 0; f < out.size() / 2; ++f) {
    ASSERT_NEAR(out[f * 2 + 1], out[f * 2] * 0.5f, 1e-5f) << "frame " << f;
  }
  // Before the burst nothing changed; one second later the music is back at full level.
  for (std::size_t i = 0; i < kRate / 5 * 2; ++i) ASSERT_EQ(out[i], mix[i]) << i;
  EXPECT_GT(limiter.gain(), 0.99f);
  EXPECT_NEAR(Loudest(out, out.size() - 2 * kRate / 10), 0.44f, 0.01f);
}

// The state carries over from one buffer of the device to the next.
TEST(AudioLimiter, BuffersInARowActLikeOneStream) {
  std::vector<float> mix = Tone(1.5f, 4096);
  std::vector<float> whole = mix;
  AudioLimiter one(kRate, 0.9f, 0.05f);
  one.Process(whole.data(), 4096, 2);
  AudioLimiter pieces(kRate, 0.9f, 0.05f);
  for (int at = 0; at < 4096; at += 1024) pieces.Process(mix.data() + at * 2, 1024, 2);
  EXPECT_EQ(mix, whole);
}

}  // namespace
}  // namespace gm
