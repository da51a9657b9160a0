/*
 * Names the body's editable fields for the type system and registers the body with the physics
 * system whenever it is enabled.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/engine.h"
#include "engine/physics/physics_system.h"

namespace gm {

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
  t.field("velocity", &Rigidbody2D::velocity)
      .field("gravityScale", &Rigidbody2D::gravityScale)
      .field("continuous", &Rigidbody2D::continuous);
}

void Rigidbody2D::OnEnable() { engine().physics().Add(*this); }

}  // namespace gm
