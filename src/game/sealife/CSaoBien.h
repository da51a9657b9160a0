#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/type_builder.h"
#include "game/sealife/PickupActions.h"
#include "game/sealife/PickupFlight.h"

namespace gm {

// A starfish: rises through the sea and leaves at the top. A rising hook that touches it takes
// it, like a fish but without taking room on the hook; it rides up and flies into the basket
// for its `score`. A dropping hook passes it by.
class CSaoBien : public PickupCatch<SaoBienAction> {
 public:
  static constexpr std::string_view kTypeName = "CSaoBien";
  static void Describe(TypeBuilder<CSaoBien>& t);

  // Rise along its own y axis, world units per second.
  float speed = 0;
  // World y above which a starfish still rising is gone.
  float maxY = 0;
  std::int32_t score = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(GameObject& other) override;

 protected:
  bool ArrivalEffect() override;
  void ArrivalSound(SoundEffectsHelper& sound) override;
};

}  // namespace gm
