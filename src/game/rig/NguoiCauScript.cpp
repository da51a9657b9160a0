#include "game/rig/NguoiCauScript.h"

#include "engine/engine.h"
#include "game/levels/GamePlayScript.h"
#include "game/sealife/CFishScript.h"
#include "game/sealife/VitTroiScript.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
constexpr std::string_view kFishHead = "dau";
constexpr std::string_view kDuckHead = "dauVit";
constexpr std::string_view kGamePlay = "GamePlay";

bool IsBigFishHead(const GameObject& other) {
  if (other.name() != kFishHead || !other.parent()) return false;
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
  if (other.name() != kDuckHead || blood->activeSelf()) return;
  blood->SetActive(true);
  // The penalty is charged once per touch: the blood stays on until the head leaves.
  const VitTroiScript* duck =
      other.parent() ? other.parent()->GetComponent<VitTroiScript>() : nullptr;
  GameObject* gamePlay = engine().world().Find(kGamePlay);
  GamePlayScript* level = gamePlay ? gamePlay->GetComponent<GamePlayScript>() : nullptr;
  if (!duck || !level) return;
  level->UpdateScore(-duck->score, LossCause::kDuck);
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeVitSound();
}

void NguoiCauScript::OnTriggerExit2D(GameObject& other) {
  if (!blood) return;
  if (IsBigFishHead(other) || other.name() == kDuckHead) blood->SetActive(false);
}

}  // namespace gm
