#include "engine/base/random.h"

namespace gm {

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Drawn here rather than by a standard distribution, whose algorithm each C++ library
  // chooses: the same seed plays the same game in every build (the desktop's, the page's).
  // Multiply and shift, drawing again in the rare case that would favour some values (the
  // nearly divisionless method, as the desktop's library has always drawn these).
  const auto span = static_cast<std::uint64_t>(static_cast<long long>(b) - a);
  __extension__ typedef unsigned __int128 Wide;
  Wide product = static_cast<Wide>(engine_()) * span;
  auto low = static_cast<std::uint64_t>(product);
  if (low < span) {
    const std::uint64_t threshold = -span % span;
    while (low < threshold) {
      product = static_cast<Wide>(engine_()) * span;
      low = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<int>(a + static_cast<long long>(product >> 64));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  const auto bits = static_cast<std::uint32_t>(engine_() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

}  // namespace gm
