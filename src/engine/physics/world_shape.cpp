/*
 * Places box and circle colliders in the world by their object's matrix and works out their
 * axis-aligned bounds.
 */
#include "engine/physics/world_shape.h"

#include <algorithm>
#include <cmath>

namespace gm {

namespace {

Vec3 PlaceCenter(const Mat4& m, const Vec2& offset) {
  return Vec3(m * glm::vec4(offset.x, offset.y, 0.0f, 1.0f));
}

}  // namespace

WorldShape PlaceBox(const Mat4& m, const Vec2& offset, const Vec2& size) {
  WorldShape s;
  s.center = PlaceCenter(m, offset);
  s.halfX = Vec2(m[0]) * (size.x * 0.5f);
  s.halfY = Vec2(m[1]) * (size.y * 0.5f);
  return s;
}

WorldShape PlaceCircle(const Mat4& m, const Vec2& offset, float radius) {
  WorldShape s;
  s.circle = true;
  s.center = PlaceCenter(m, offset);
  s.radius = radius * std::max(glm::length(Vec2(m[0])), glm::length(Vec2(m[1])));
  return s;
}

Bounds WorldShape::bounds() const {
  // A turned box reaches the sum of its half-axes' absolute values: (3, 4) and (-4, 3) give a half
  // extent of (7, 7), so bounds 14 by 14.
  const Vec2 half = circle ? Vec2(radius, radius) : glm::abs(halfX) + glm::abs(halfY);
  return Bounds{center, Vec3(half * 2.0f, 0.0f)};
}

}  // namespace gm
