#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gm {

inline constexpr int kAudioSampleRate = 44100;

// A finished sound: 16-bit PCM, interleaved when stereo.
struct AudioClip {
  std::string name;
  std::vector<std::int16_t> samples;
  int sampleRate = kAudioSampleRate;
  int channels = 1;

  float seconds() const;
  // Largest |sample| as a fraction of full scale.
  float peak() const;
};

}  // namespace gm
