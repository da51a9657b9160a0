#include "engine/physics/box2d_shapes.h"

#include <box2d/b2_distance.h>

#include <cmath>

#include "engine/physics/physics_units.h"

namespace gm {

namespace {

// Below this (in Box2D units, well under a pixel) a shape counts as scaled away.
constexpr float kSmallest = 1e-4f;

}  // namespace

bool MakeBox2DShape(const WorldShape& s, const Vec2& origin, bool solid, Box2DShape& out) {
  const b2Vec2 c = ToBox2D(Vec2(s.center) - origin);
  out.isCircle = s.circle;
  if (s.circle) {
    if (!(s.radius / kWorldUnitsPerBox2D >= kSmallest)) return false;
    out.circle.m_p = c;
    out.circle.m_radius = s.radius / kWorldUnitsPerBox2D;
    return true;
  }
  const b2Vec2 ax = ToBox2D(s.halfX);
  const b2Vec2 ay = ToBox2D(s.halfY);
  const float lx = ax.Length();
  const float ly = ay.Length();
  const float cross = b2Cross(ax, ay);
  if (!(lx >= kSmallest && ly >= kSmallest && std::abs(cross) >= kSmallest * lx * ly)) {
    return false;
  }
  b2PolygonShape& p = out.polygon;
  p.m_count = 4;
  p.m_centroid = c;
  p.m_radius = solid ? b2_polygonRadius : 0.0f;
  // Box2D wants counter-clockwise corners; a mirrored object turns the axes round.
  const b2Vec2 corners[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
  for (int i = 0; i < 4; ++i) p.m_vertices[i] = corners[cross > 0 ? i : 3 - i];
  for (int i = 0; i < 4; ++i) {
    b2Vec2 n = b2Cross(p.m_vertices[(i + 1) % 4] - p.m_vertices[i], 1.0f);
    n.Normalize();
    p.m_normals[i] = n;
  }
  return true;
}

void AssignShape(b2Shape& target, const Box2DShape& from) {
  if (from.isCircle) {
    static_cast<b2CircleShape&>(target) = from.circle;
  } else {
    static_cast<b2PolygonShape&>(target) = from.polygon;
  }
}

bool SweptOverlap(const b2Shape& moving, const b2Vec2& from, const b2Vec2& to, const b2Shape& still,
                  const b2Transform& stillAt) {
  // The swept shape is the hull of the shape at both ends; GJK only needs the points.
  b2Vec2 cloud[2 * b2_maxPolygonVertices];
  int32 count = 0;
  if (moving.GetType() == b2Shape::e_circle) {
    const auto& c = static_cast<const b2CircleShape&>(moving);
    cloud[count++] = from + c.m_p;
    cloud[count++] = to + c.m_p;
  } else {
    const auto& p = static_cast<const b2PolygonShape&>(moving);
    for (int32 i = 0; i < p.m_count; ++i) {
      cloud[count++] = from + p.m_vertices[i];
      cloud[count++] = to + p.m_vertices[i];
    }
  }
  b2DistanceInput input;
  input.proxyA.Set(cloud, count, moving.m_radius);
  input.proxyB.Set(&still, 0);
  input.transformA.SetIdentity();
  input.transformB = stillAt;
  input.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  // The same test Box2D applies to sensors.
  return output.distance < 10.0f * b2_epsilon;
}

}  // namespace gm
