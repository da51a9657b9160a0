/*
 * Drifts a pickup across the sea and, at the hook's touch, slows the fish that are visible at that
 * moment. OnTriggerEnter2D plays the sound, lets giamTocDoCaTrongPhamViNhinThay slow the fish and
 * destroy the pickup, and then turns a dropping hook. The slowdown is written straight into each
 * fish, and no timer here takes it back.
 */
#include "game/sealife/ItemGiamVanToc.h"

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/SceneNames.h"
#include "game/core/SeaTime.h"
#include "game/sealife/CFishScript.h"
#include "game/sealife/PickupRig.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
constexpr float kEffectSeconds = 1.0f;
}  // namespace

void ItemGiamVanToc::Describe(TypeBuilder<ItemGiamVanToc>& t) {
  t.lane(kSeaTime);
  using G = ItemGiamVanToc;
  t.field("speed", &G::speed)
      .field("maxX", &G::maxX)
      .field("praticlePrefab", &G::praticlePrefab)
      .method("giamTocDoCaTrongPhamViNhinThay", &G::giamTocDoCaTrongPhamViNhinThay);
}

void ItemGiamVanToc::Update() {
  Transform& t = transform();
  pickup_rig::MoveAlongOwnAxes(t, Vec3(speed * engine().time().deltaTime, 0, 0));
  if (t.position().x > maxX) engine().world().Destroy(gameObject());
}

void ItemGiamVanToc::OnTriggerEnter2D(GameObject& other) {
  if (other.name() != names::kHook) return;
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeGiamVanTocSound();
  giamTocDoCaTrongPhamViNhinThay();
  pickup_rig::TurnDroppingHook(engine().world(), other);
}

void ItemGiamVanToc::giamTocDoCaTrongPhamViNhinThay() {
  World& world = engine().world();
  if (praticlePrefab) {
    // The burst is an object of its own, so it can outlast the pickup destroyed below.
    GameObject& effect = engine().Instantiate(*praticlePrefab.tmpl, transform().position());
    world.Destroy(effect, kEffectSeconds);
  }
  for (GameObject* fish : world.FindAllWithTag(names::kFishTag)) {
    const auto* picture = fish->GetComponent<SpriteRenderer>();
    auto* script = fish->GetComponent<CFishScript>();
    if (!picture || !script || !picture->isVisible()) continue;
    // Speed and velocity are scaled together so that they keep agreeing: a speed of 2 becomes 0.3.
    // The factor multiplies, so a second pickup before the fish picks a new speed brings it to
    // 0.045.
    script->speed *= kSlowFactor;
    script->velocity *= kSlowFactor;
  }
  world.Destroy(gameObject());
}

}  // namespace gm
