#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/time/routine.h"

namespace gm {

class Animator;
class Rigidbody2D;

// The wild duck of the later levels. It swims from side bound to side bound at its own height
// and snaps its beak every few seconds; it is never caught. The fisherman charges the level its
// score when the duck's head ("dauVit") touches him.
class VitTroiScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "VitTroiScript";
  static void Describe(TypeBuilder<VitTroiScript>& t);

  float maxX = 0;
  float minX = 0;
  // The height every leg heads for.
  float maxY = 0;
  float speedMin = 0;
  float speedChange = 0;
  std::int32_t score = 0;
  // Seconds to the first snap; rewritten before every later wait.
  float timeDopMoi = 0;

  float speed = 0;
  Vec3 target{0, 0, 0};
  Vec2 desired_velocity{0, 0};
  Vec2 velocity{0, 0};
  // A snap is due and not yet shown.
  bool dopmoi = false;
  Animator* anim = nullptr;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void begin();
  void checkQuayDau();
  void move();
  void checkDopMoi();
  Routine Do();

 private:
  Rigidbody2D* body_ = nullptr;

  // A new leg: new speed, heading from where the duck is now to (boundX, maxY).
  void HeadFor(float boundX);
  void Turn(float nudgeX, float boundX);
};

}  // namespace gm
