#pragma once

#include <string_view>

#include "engine/data/resources.h"
#include "engine/scene/type_builder.h"
#include "game/sealife/PickupActions.h"
#include "game/sealife/PickupFlight.h"

namespace gm {

// The speed pickup: rises through the sea until the hook takes it, rides up on the hook and,
// once in the basket, charges the hook for `timeUpSpeed` seconds in which catches do not slow
// it. A second charge replaces the first. Touched by a dropping hook it turns the hook back up.
class CItemSpeed : public PickupCatch<ItemSpeedAction> {
 public:
  static constexpr std::string_view kTypeName = "CItemSpeed";
  static void Describe(TypeBuilder<CItemSpeed>& t);

  // Free rise along its own y axis, world units per second.
  float speed = 0;
  float timeUpSpeed = 0;
  // World y above which a pickup still rising is gone.
  float maxY = 0;
  // Shown at the fisherman when the charge begins.
  TemplateRef praticlePrefab;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(GameObject& other) override;

 protected:
  bool ArrivalEffect() override;
  void ArrivalSound(SoundEffectsHelper& sound) override;
};

}  // namespace gm
