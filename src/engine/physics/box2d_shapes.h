#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/base/math.h"
#include "engine/physics/world_shape.h"

namespace gm {

// A collider's Box2D geometry, in Box2D units relative to its body's origin.
struct Box2DShape {
  bool isCircle = false;
  b2PolygonShape polygon;
  b2CircleShape circle;

  const b2Shape& shape() const {
    return isCircle ? static_cast<const b2Shape&>(circle) : static_cast<const b2Shape&>(polygon);
  }
};

// `origin` is the body's world position. Solid shapes keep Box2D's contact skin; triggers are
// exact. False when the shape has no area (sized or scaled to nothing): it then touches nothing.
bool MakeBox2DShape(const WorldShape& s, const Vec2& origin, bool solid, Box2DShape& out);

// Overwrites a fixture's shape (of the same kind) in place, so that its contacts carry on.
void AssignShape(b2Shape& target, const Box2DShape& from);

// Whether `moving` (on a body at angle 0), carried in a straight line with its body origin going
// from `from` to `to`, overlaps `still` placed at `stillAt` anywhere on the way.
bool SweptOverlap(const b2Shape& moving, const b2Vec2& from, const b2Vec2& to, const b2Shape& still,
                  const b2Transform& stillAt);

}  // namespace gm
