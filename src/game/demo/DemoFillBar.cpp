#include "game/demo/DemoFillBar.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/image.h"

namespace gm {

void DemoFillBar::Update() {
  if (!image || !(period > 0)) return;
  const double phase = std::fmod(engine().time().time / period, 1.0);
  // Up in the first half, down in the second.
  image->fillAmount = static_cast<float>(phase < 0.5 ? phase * 2 : 2 - phase * 2);
}

}  // namespace gm
