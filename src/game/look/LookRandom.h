#pragma once

#include <cstdint>

namespace gm {

// Random numbers for looks alone. The game's rules draw from the engine's generator, and a
// bubble or a splash must never shift what they draw.
class LookRandom {
 public:
  explicit LookRandom(std::uint32_t seed = 0x9E3779B9u) : state_(seed != 0 ? seed : 1) {}
  // In [0, 1).
  float Value() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
  }
  float Range(float a, float b) { return a + (b - a) * Value(); }

 private:
  std::uint32_t state_;
};

}  // namespace gm
