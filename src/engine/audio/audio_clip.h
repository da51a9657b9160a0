#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace gm {

inline constexpr int kAudioSampleRate = 44100;

// A sound: 16-bit PCM, interleaved when stereo. A clip of the sound library may still be
// being made when it is handed out: until it is ready only its name may be read.
struct AudioClip {
  std::string name;
  std::vector<std::int16_t> samples;
  int sampleRate = kAudioSampleRate;
  int channels = 1;
  // Becomes ready when the samples are written; not valid for a clip made whole.
  std::shared_future<void> rendering;

  // True once the samples may be read, or when making them failed (WaitReady then says why).
  bool ready() const;
  // Blocks until ready; throws std::runtime_error when the clip could not be made.
  void WaitReady() const;

  float seconds() const;
  // Largest |sample| as a fraction of full scale.
  float peak() const;
};

}  // namespace gm
