/*
 * Turns contacts between heads and the fisherman into one shared state, whether the blood object
 * is active. Entering switches it on and leaving switches it off, and the duck's branch also reads
 * it to decide whether a bite still has to be charged.
 */
#include "game/rig/NguoiCauScript.h"

#include "engine/engine.h"
#include "game/core/SceneNames.h"
#include "game/levels/GamePlayScript.h"
#include "game/sealife/CFishScript.h"
#include "game/sealife/VitTroiScript.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
bool IsBigFishHead(const GameObject& other) {
  // The touching object is the head, while the fish script sits on its parent, so a head without a
  // parent counts as no big fish.
  if (other.name() != names::kFishHead || !other.parent()) return false;
  const CFishScript* fish = other.parent()->GetComponent<CFishScript>();
  return fish && fish->isBigFish;
}
}  // namespace

void NguoiCauScript::Describe(TypeBuilder<NguoiCauScript>& t) {
  t.field("blood", &NguoiCauScript::blood);
}

void NguoiCauScript::OnTriggerEnter2D(GameObject& other) {
  if (!blood) return;
  if (IsBigFishHead(other)) blood->SetActive(true);
  // Blood already lit by a big fish or an earlier duck ends the call here, so such a touch costs
  // nothing.
  if (other.name() != names::kDuckHead || blood->activeSelf()) return;
  blood->SetActive(true);
  // The penalty is charged once per touch: the blood stays on until the head leaves.
  const VitTroiScript* duck =
      other.parent() ? other.parent()->GetComponent<VitTroiScript>() : nullptr;
  GamePlayScript* level = FindGamePlay(engine().world());
  if (!duck || !level) return;
  level->UpdateScore(-duck->score, LossCause::kDuck);
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeVitSound();
}

void NguoiCauScript::OnTriggerExit2D(GameObject& other) {
  if (!blood) return;
  if (IsBigFishHead(other) || other.name() == names::kDuckHead) blood->SetActive(false);
}

}  // namespace gm
