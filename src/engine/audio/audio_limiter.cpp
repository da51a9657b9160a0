/*
 * Scales each frame by one running gain, shared by its channels and carried over between Process
 * calls, so a stream can be fed in blocks.
 */
#include "engine/audio/audio_limiter.h"

#include <algorithm>
#include <cmath>

namespace gm {

AudioLimiter::AudioLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(ceiling),
      recovery_(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) *
                                         static_cast<float>(std::max(sampleRate, 1))))) {}

void AudioLimiter::Process(float* samples, int frames, int channels) {
  for (int f = 0; f < frames; ++f) {
    float* frame = samples + static_cast<long>(f) * channels;
    float loudest = 0;
    for (int c = 0; c < channels; ++c) loudest = std::max(loudest, std::abs(frame[c]));
    gain_ += (1.0f - gain_) * recovery_;
    // With a ceiling of 0.9, a frame peaking at 1.8 sets the gain to 0.5 at once.
    if (loudest * gain_ > ceiling_) gain_ = ceiling_ / loudest;
    if (gain_ >= 1.0f) continue;
    for (int c = 0; c < channels; ++c) frame[c] *= gain_;
  }
}

}  // namespace gm
