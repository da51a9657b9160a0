#pragma once

#include <cstdint>
#include <random>

namespace gm {

// Seedable random numbers: integer ranges exclude the upper end, float ranges include both.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // [a, b); a when the range is empty.
  int Range(int a, int b);
  // [a, b], either order.
  float Range(float a, float b);
  // [0, 1].
  float Value();

 private:
  std::mt19937_64 engine_;
};

}  // namespace gm
