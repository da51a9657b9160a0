/*
 * Drives a bomb through a loop of drifting, going off and waiting. Update moves it while parked_
 * is false; a hit by the hook charges the level, moves the bomb to maxX and sets parked_, and the
 * delayed ReSet puts it back and clears the flag. positionOld, taken once in Start, supplies the
 * depth for each return.
 */
#include "game/sealife/BomScript.h"

#include "engine/engine.h"
#include "game/core/MoneyText.h"
#include "game/core/SceneNames.h"
#include "game/core/SeaTime.h"
#include "game/levels/GamePlayScript.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "game/sealife/PickupRig.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
constexpr float kEffectSeconds = 2.0f;
constexpr float kTextSeconds = 1.5f;
// A returning bomb comes back at one of the whole x from -5 to 5.
constexpr int kReturnMinX = -5;
constexpr int kReturnEndX = 6;
}  // namespace

void BomScript::Describe(TypeBuilder<BomScript>& t) {
  t.lane(kSeaTime);
  using B = BomScript;
  t.field("maxX", &B::maxX)
      .field("praticlePrefab", &B::praticlePrefab)
      .field("speed", &B::speed)
      .field("minX", &B::minX)
      .field("action", &B::action)
      .method("ReSet", &B::ReSet)
      .method("UpdateScore", &B::UpdateScore)
      .method("AddText", &B::AddText);
}

void BomScript::Start() { positionOld = transform().position(); }

void BomScript::Update() {
  // Without this check a waiting bomb would drift away from maxX before ReSet runs.
  if (parked_) return;
  Transform& t = transform();
  Vec3 p = t.position();
  p.x -= speed * engine().time().deltaTime;
  // Only x is replaced, so the bomb keeps its depth when it comes in again.
  if (p.x < minX) p.x = positionOld.x;
  t.SetPosition(p);
}

void BomScript::OnTriggerEnter2D(GameObject& other) {
  if (other.name() != names::kHook) return;
  World& world = engine().world();
  LuoiCauScript* hook = other.GetComponent<LuoiCauScript>();
  const DayCauScript* line = FindLine(world);
  // A full hook, or a line that is idle or dropping, passes through without setting the bomb off.
  if (!hook || hook->CheckNumberFishFull() || !line || line->typeAction != TypeAction::KeoCau)
    return;
  // This must come before the move to maxX, since the floating text is placed around the bomb's
  // current position.
  UpdateScore(-kPenalty);
  const Vec3 here = transform().position();
  if (praticlePrefab) {
    GameObject& effect = engine().Instantiate(*praticlePrefab.tmpl, here);
    world.Destroy(effect, kEffectSeconds);
  }
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeBomSound();
  transform().SetPosition(Vec3(maxX, positionOld.y, positionOld.z));
  parked_ = true;
  // ReSet is called by its name, so the string has to match the one registered in Describe.
  Invoke("ReSet", kReturnSeconds);
}

void BomScript::ReSet() {
  const int x = engine().random().Range(kReturnMinX, kReturnEndX);
  transform().SetPosition(Vec3(static_cast<float>(x), positionOld.y, positionOld.z));
  parked_ = false;
}

void BomScript::UpdateScore(int s) {
  GamePlayScript* gamePlay = FindGamePlay(engine().world());
  if (!gamePlay) return;
  gamePlay->AddScore(s, LossCause::kBomb);
  Random& random = engine().random();
  Vec3 at = transform().position();
  // Whole-number ranges leave out their upper end, so the text shifts by -2 to 1 in x and by -3 to
  // 2 in y.
  at.x += static_cast<float>(random.Range(-2, 2));
  at.y += static_cast<float>(random.Range(-3, 3));
  AddText(MoneyChangeText(s), at, kTextSeconds);
}

void BomScript::AddText(std::string text, Vec3 Worldposition, float timeDestroy) {
  if (GamePlayScript* gamePlay = FindGamePlay(engine().world())) {
    gamePlay->AddText(std::move(text), Worldposition, timeDestroy);
  }
}

}  // namespace gm
