#pragma once

namespace gm {

// Keeps a mixed float stream below full scale. The gain drops at once to hold a sample that
// would pass the ceiling and climbs back to 1 over the release time, so overlapping sounds duck
// for a moment instead of clipping; anything quieter passes unchanged.
class AudioLimiter {
 public:
  AudioLimiter(int sampleRate, float ceiling, float releaseSeconds);

  // Interleaved samples, changed in place.
  void Process(float* samples, int frames, int channels);
  float gain() const { return gain_; }
  float ceiling() const { return ceiling_; }

 private:
  float ceiling_;
  float recovery_;  // share of the way back to 1 per frame
  float gain_ = 1;
};

}  // namespace gm
