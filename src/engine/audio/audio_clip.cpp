/*
 * Asks a clip's maker for its samples, polling or waiting on the shared future, and measures
 * length and peak from them.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace gm {

bool AudioClip::ready() const {
  if (maker) maker->Ask(*this, false);
  return !rendering.valid() ||
         rendering.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void AudioClip::WaitReady() const {
  if (maker) maker->Ask(*this, true);
  // get, unlike wait, rethrows what went wrong in the making.
  if (rendering.valid()) rendering.get();
}

float AudioClip::seconds() const {
  if (sampleRate <= 0 || channels <= 0) return 0.0f;
  return static_cast<float>(samples.size()) / static_cast<float>(channels) /
         static_cast<float>(sampleRate);
}

float AudioClip::peak() const {
  int biggest = 0;
  // Widened to int first, since 32768, the magnitude of -32768, does not fit 16 bits.
  for (std::int16_t s : samples) biggest = std::max(biggest, std::abs(static_cast<int>(s)));
  return static_cast<float>(biggest) / 32768.0f;
}

}  // namespace gm
