#pragma once

#include "engine/base/math.h"
#include "engine/physics/bounds.h"

namespace gm {

// A collider's shape placed in the world: a box as its centre and two half-axes (so that the
// object's rotation, mirroring and scale all carry over), or a circle.
struct WorldShape {
  bool circle = false;
  Vec3 center{0, 0, 0};
  Vec2 halfX{0, 0};
  Vec2 halfY{0, 0};
  float radius = 0;

  Bounds bounds() const;
};

// `localToWorld` is the collider object's world matrix; `offset` is in the object's space.
WorldShape PlaceBox(const Mat4& localToWorld, const Vec2& offset, const Vec2& size);
// A circle stays round: its radius grows with the larger of the two world axis scales.
WorldShape PlaceCircle(const Mat4& localToWorld, const Vec2& offset, float radius);

}  // namespace gm
