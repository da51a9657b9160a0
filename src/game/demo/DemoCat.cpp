/*
 * Switches an animator flag on and leaves a delayed call to switch it off.
 */
#include "game/demo/DemoCat.h"

#include "engine/render/animator.h"
#include "engine/scene/game_object.h"

namespace gm {

void DemoCat::Describe(TypeBuilder<DemoCat>& t) {
  t.field("eatSeconds", &DemoCat::eatSeconds)
      .method("Feed", &DemoCat::Feed)
      .method("StopEating", &DemoCat::StopEating);
}

void DemoCat::Feed() {
  if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetBool("Eat", true);
  // Drops a pending stop, so with 1.2 seconds of eating a second feed at 1.0 ends at 2.2, not at
  // 1.2.
  CancelInvoke("StopEating");
  Invoke("StopEating", eatSeconds);
}

void DemoCat::StopEating() {
  if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetBool("Eat", false);
}

}  // namespace gm
