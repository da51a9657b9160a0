/*
 * Slides a repeating strip sideways by a wrapped offset and works out heights from the strip's
 * current world position, so what floats on it follows the crests.
 */
#include "game/look/SeaSwell.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"

namespace gm {

void SeaSwell::Describe(TypeBuilder<SeaSwell>& t) {
  t.field("period", &SeaSwell::period)
      .field("speed", &SeaSwell::speed)
      .field("amplitude", &SeaSwell::amplitude)
      .method("HeightAt", &SeaSwell::HeightAt);
}

void SeaSwell::Start() { baseX_ = transform().localPosition().x; }

void SeaSwell::Update() {
  if (!(period > 0)) return;
  shift_ += speed * engine().time().unscaledDeltaTime;
  // Half a period goes on before the wrap and comes off after it: with period 3, a shift of 1.6
  // becomes -1.4, where the picture looks the same.
  shift_ = std::fmod(shift_ + period * 0.5f, period);
  if (shift_ < 0) shift_ += period;
  shift_ -= period * 0.5f;
  Vec3 p = transform().localPosition();
  p.x = baseX_ + shift_;
  transform().SetLocalPosition(p);
}

float SeaSwell::HeightAt(float x) const {
  if (!(period > 0)) return 0;
  const float crest = transform().position().x;
  return amplitude * std::cos(2 * std::numbers::pi_v<float> * (x - crest) / period);
}

}  // namespace gm
