/*
 * Moves a starfish upward until it passes `maxY` or a pulling hook takes it; from the catch on,
 * the inherited pickup flight moves it. Update runs the free motion first and then the two flight
 * steps, which return at once while the starfish is still rising.
 */
#include "game/sealife/CSaoBien.h"

#include "engine/engine.h"
#include "game/core/SceneNames.h"
#include "game/core/SeaTime.h"
#include "game/levels/GamePlayScript.h"
#include "game/rig/DayCauScript.h"
#include "game/sealife/PickupRig.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

void CSaoBien::Describe(TypeBuilder<CSaoBien>& t) {
  t.lane(kSeaTime);
  t.field("speed", &CSaoBien::speed)
      .field("maxY", &CSaoBien::maxY)
      .field("score", &CSaoBien::score);
  DescribePickupFlight(t);
}

// The inherited default is moveLuoiCau, which would tie a new starfish to the hook, so the free
// state has to be set here.
void CSaoBien::Start() { action = SaoBienAction::moveUp; }

void CSaoBien::Update() {
  if (action == SaoBienAction::moveUp) {
    Transform& t = transform();
    pickup_rig::MoveAlongOwnAxes(t, Vec3(0, speed * engine().time().deltaTime, 0));
    if (t.position().y > maxY) engine().world().Destroy(gameObject());
  }
  moveFollowLuoiCau();
  moveGioCa();
}

void CSaoBien::OnTriggerEnter2D(GameObject& other) {
  // Requiring moveUp keeps a later touch, during the ride or the flight, from putting the starfish
  // back on the hook.
  if (action != SaoBienAction::moveUp || other.name() != names::kHook) return;
  const DayCauScript* line = FindLine(engine().world());
  if (!line || line->typeAction != TypeAction::KeoCau) return;
  action = SaoBienAction::moveLuoiCau;
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeCatchFishSound();
}

bool CSaoBien::ArrivalEffect() {
  GamePlayScript* gamePlay = FindGamePlay(engine().world());
  if (!gamePlay) return false;
  gamePlay->UpdateScore(score);
  return true;
}

void CSaoBien::ArrivalSound(SoundEffectsHelper& sound) { sound.MakeDopMoiItemSound(); }

}  // namespace gm
