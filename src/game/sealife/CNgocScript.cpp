/*
 * Swaps the pearl for a caught one when the hook touches it. The new object appears at this spot,
 * and this one is deactivated, not destroyed, so that the clam can show it again.
 */
#include "game/sealife/CNgocScript.h"

#include "engine/engine.h"
#include "game/core/SceneNames.h"
#include "game/sealife/CTraiScript.h"
#include "game/sealife/PickupRig.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
constexpr int kPearlTaken = 1;
}  // namespace

void CNgocScript::Describe(TypeBuilder<CNgocScript>& t) {
  t.field("trai", &CNgocScript::trai).field("ngocPrefab", &CNgocScript::ngocPrefab);
}

void CNgocScript::OnTriggerEnter2D(GameObject& other) {
  if (other.name() != names::kHook) return;
  if (ngocPrefab) engine().Instantiate(*ngocPrefab.tmpl, transform().position());
  CTraiScript* clam = trai ? trai->GetComponent<CTraiScript>() : nullptr;
  if (!clam) return;
  // Must equal the 1 that CTraiScript::Update tests for before it switches to the empty picture.
  clam->type = kPearlTaken;
  gameObject().SetActive(false);
  pickup_rig::TurnDroppingHook(engine().world(), other);
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeCatchFishSound();
}

}  // namespace gm
