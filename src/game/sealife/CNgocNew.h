#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/type_builder.h"
#include "game/sealife/PickupActions.h"
#include "game/sealife/PickupFlight.h"

namespace gm {

// A caught pearl: rides up on the hook and flies into the basket for its `score`. Its flight
// waits until no pickup or other pearl is in the air, so pearls brought up together land one
// after another; a flight once under way is never begun again.
class CNgocNew : public PickupCatch<TraiAction> {
 public:
  static constexpr std::string_view kTypeName = "CNgocNew";
  static void Describe(TypeBuilder<CNgocNew>& t);

  std::int32_t score = 0;

  void Update() override;

 protected:
  bool MayStartFlight(const ThuyenScript& boat) const override;
  bool ArrivalEffect() override;
  void ArrivalSound(SoundEffectsHelper& sound) override;
};

}  // namespace gm
