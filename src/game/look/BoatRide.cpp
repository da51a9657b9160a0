/*
 * Moves a picture, or a whole object, up and down by the swell's height under an anchor, scaled by
 * `lift`.
 */
#include "game/look/BoatRide.h"

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/look/SeaSwell.h"

namespace gm {

void BoatRide::Describe(TypeBuilder<BoatRide>& t) {
  t.field("swell", &BoatRide::swell)
      .field("anchor", &BoatRide::anchor)
      .field("lift", &BoatRide::lift)
      .field("moveObject", &BoatRide::moveObject)
      .priority(-1);  // before anything that adds its own move to the picture
}

void BoatRide::Start() {
  picture_ = gameObject().GetComponent<SpriteRenderer>();
  // Each frame's lift is added to this resting height; adding to the current height would pile the
  // lifts up.
  restY_ = transform().localPosition().y;
}

void BoatRide::LateUpdate() {
  if (!swell) return;
  const GameObject& on = anchor ? *anchor : gameObject();
  const float h = swell->HeightAt(on.transform().position().x) * lift;
  if (moveObject) {
    Vec3 p = transform().localPosition();
    p.y = restY_ + h;
    transform().SetLocalPosition(p);
  } else if (picture_) {
    // Assigned, not added, so last frame's offset is dropped before later scripts add theirs.
    picture_->drawOffset = Vec2(0, h);
  }
}

}  // namespace gm
