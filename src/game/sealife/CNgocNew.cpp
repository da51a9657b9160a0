#include "game/sealife/CNgocNew.h"

#include "engine/engine.h"
#include "game/core/SceneNames.h"
#include "game/levels/GamePlayScript.h"
#include "game/rig/ThuyenScript.h"
#include "game/sealife/PickupRig.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

void CNgocNew::Describe(TypeBuilder<CNgocNew>& t) {
  t.field("score", &CNgocNew::score);
  DescribePickupFlight(t);
}

void CNgocNew::Update() {
  moveFollowLuoiCau();
  moveGioCa();
}

bool CNgocNew::MayStartFlight(const ThuyenScript& boat) const {
  // Only from the hook: a pearl already flying would otherwise jump back to the hook each
  // time another flight lands and sets the flag.
  return OnHook() && boat.ableMove;
}

bool CNgocNew::ArrivalEffect() {
  GamePlayScript* gamePlay = FindGamePlay(engine().world());
  if (!gamePlay) return false;
  gamePlay->UpdateScore(score);
  return true;
}

void CNgocNew::ArrivalSound(SoundEffectsHelper& sound) { sound.MakeDopMoiItemSound(); }

}  // namespace gm
