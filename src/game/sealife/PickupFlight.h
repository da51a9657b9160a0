#pragma once

#include <type_traits>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/sealife/BasketFlight.h"

namespace gm {

class SoundEffectsHelper;
class ThuyenScript;

// The basket flight as the pickups and the caught pearl fly it, one fixed step per frame: the
// thing rides on the hook while the rig pulls, and once the rig is idle it jumps to the hook's
// rest place and arcs from there into the basket, shrinking as it goes. Each kind adds its own
// start rule and arrival effect; it is destroyed on arrival. The boat's `ableMove` is cleared
// while such a flight runs.
class PickupFlight : public Component, public BasketFlight {
 public:
  static constexpr float kStep = 0.2f;
  static constexpr float kRise = 2.0f;
  static constexpr float kShrink = 0.989f;

  void moveFollowLuoiCau();
  void setUpStartMoveGio();
  void moveGioCa();

 protected:
  virtual bool OnHook() const = 0;
  virtual bool InFlight() const = 0;
  virtual void EnterFlight() = 0;
  // Asked while the rig is idle.
  virtual bool MayStartFlight(const ThuyenScript& /*boat*/) const { return OnHook(); }
  // The kind's own effect in the basket; false when something it needs is missing, which
  // leaves the arrival undone.
  virtual bool ArrivalEffect() = 0;
  virtual void ArrivalSound(SoundEffectsHelper& sound) = 0;

 private:
  void Arrive();
};

// A pickup flight whose state is the kind's own enum (0 on the hook, 1 flying).
template <class Action>
class PickupCatch : public PickupFlight {
 public:
  Action action = Action::moveLuoiCau;

 protected:
  bool OnHook() const override { return action == Action::moveLuoiCau; }
  bool InFlight() const override { return action == Action::moveGioCa; }
  void EnterFlight() override { action = Action::moveGioCa; }
};

template <class T>
requires std::is_base_of_v<PickupFlight, T>
void DescribePickupFlight(TypeBuilder<T>& t) {
  t.field("action", &T::action)
      .method("moveFollowLuoiCau", static_cast<void (T::*)()>(&PickupFlight::moveFollowLuoiCau))
      .method("setUpStartMoveGio", static_cast<void (T::*)()>(&PickupFlight::setUpStartMoveGio))
      .method("moveGioCa", static_cast<void (T::*)()>(&PickupFlight::moveGioCa));
  BasketFlight::DescribeFlight(t);
}

}  // namespace gm
