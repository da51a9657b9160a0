#include "game/levels/FishsHelp.h"

namespace gm {

void FishsHelp::Describe(TypeBuilder<FishsHelp>& t) {
  t.field("arrayFishAbles", &FishsHelp::arrayFishAbles)
      .field("arrayFishNotAbles", &FishsHelp::arrayFishNotAbles)
      .field("isStartAddFish", &FishsHelp::isStartAddFish);
}

// Spawning waits for the start panel, whatever the scene says.
void FishsHelp::Start() { isStartAddFish = false; }

}  // namespace gm
