#pragma once

#include <cstdint>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// A moving body: colliders on its object and on children without a body of their own move
// with it. Always dynamic and awake, never rotated by physics (rotation is the transform's).
class Rigidbody2D : public Component {
 public:
  static constexpr std::string_view kTypeName = "Rigidbody2D";
  static void Describe(TypeBuilder<Rigidbody2D>& t);

  // World units per second. Game code sets it; each fixed step moves the body by it and
  // writes back what gravity and solid contacts made of it.
  Vec2 velocity{0, 0};
  // Times the gravity of data/physics.json.
  float gravityScale = 1;
  // Swept along each step so that it cannot pass through a trigger unnoticed.
  bool continuous = false;

  void OnEnable() override;

 private:
  friend class PhysicsSystem;
  std::int32_t slot_ = -1;
};

}  // namespace gm
