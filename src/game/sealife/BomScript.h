#pragma once

#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/data/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/sealife/PickupActions.h"

namespace gm {

// A bomb: drifts leftwards through the sea at the depth it was released, and comes in again
// from its release point each time it has left on the left, so it stays a hazard for the rest
// of the level. A rising hook with room on it sets it off: the level loses 100, "−$100" shows
// where it was, and it is parked out of play for 5 s before it comes back at its depth. It
// never rides on the hook.
class BomScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "BomScript";
  static void Describe(TypeBuilder<BomScript>& t);

  static constexpr int kPenalty = 100;
  static constexpr float kReturnSeconds = 5.0f;

  // Where an exploded bomb waits, out of play.
  float maxX = 100;
  TemplateRef praticlePrefab;
  // Drift to the left, world units per second.
  float speed = 0;
  // A drifting bomb that passes this x comes in again from its release x.
  float minX = 0;
  BomAction action = BomAction::move;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(GameObject& other) override;

  void ReSet();
  void UpdateScore(int s);
  // A floating text where it went off, placed as the level play places its own.
  void AddText(std::string text, Vec3 Worldposition, float timeDestroy);

 private:
  // Where the spawn script released it; every return keeps its depth.
  Vec3 positionOld{0, 0, 0};
  bool parked_ = false;
};

}  // namespace gm
