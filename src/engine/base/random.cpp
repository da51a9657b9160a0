#include "engine/base/random.h"

namespace gm {

int Random::Range(int a, int b) {
  if (b <= a) return a;
  std::uniform_int_distribution<long long> d(a, static_cast<long long>(b) - 1);
  return static_cast<int>(d(engine_));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  const auto bits = static_cast<std::uint32_t>(engine_() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

}  // namespace gm
