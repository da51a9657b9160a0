#pragma once

#include <string_view>

#include "engine/scene/type_builder.h"
#include "game/sealife/PickupActions.h"
#include "game/sealife/PickupFlight.h"

namespace gm {

// The clock pickup: drifts across the sea until the hook takes it, rides up on the hook and,
// once in the basket, gives the level `time` more seconds. Touched by a dropping hook it turns
// the hook back up.
class ClockScript : public PickupCatch<ClockAction> {
 public:
  static constexpr std::string_view kTypeName = "ClockScript";
  static void Describe(TypeBuilder<ClockScript>& t);

  // Free travel along its own x axis, world units per second.
  float speed = 0;
  float time = 0;
  // World x beyond which a clock still drifting is gone.
  float maxX = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(GameObject& other) override;

 protected:
  bool ArrivalEffect() override;
  void ArrivalSound(SoundEffectsHelper& sound) override;
};

}  // namespace gm
