/*
 * Gives box and circle colliders their field checks, their world shapes and their link to the
 * physics system. The setters for size, radius and layer throw DataError on a bad value, while
 * code that writes the public fields directly bypasses them. fieldProblem therefore runs the same
 * size and radius checks again, plus one on the offset, and returns the message instead of
 * throwing. World shapes are computed from the current transform on every call, so nothing here is
 * cached.
 */
#include "engine/physics/collider2d.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/data/data_error.h"
#include "engine/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace gm {

namespace {

// Zero passes: MakeBox2DShape later returns false for such a box, which then touches nothing.
std::string_view SizeProblem(const Vec2& size) {
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0 || size.y < 0) {
    return "a box size must be two numbers of 0 or more";
  }
  return {};
}

// The isfinite test is needed because NaN < 0 is false, so NaN would otherwise pass.
std::string_view RadiusProblem(float radius) {
  if (!std::isfinite(radius) || radius < 0) return "a circle radius must be 0 or more";
  return {};
}

std::string_view OffsetProblem(const Vec2& offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return "the offset must be finite";
  return {};
}

// Scene data is refused at once, naming the field; edits by code are reported by the physics
// system.
template <class V>
V Checked(const V& value, std::string_view problem) {
  // Throwing before the caller's assignment leaves the field at its old value.
  if (!problem.empty()) throw DataError(std::string(problem));
  return value;
}

}  // namespace

// The search starts at the collider's own object, so a body there wins over one on a parent.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    if (Rigidbody2D* body = o->GetComponent<Rigidbody2D>()) return body;
  }
  return nullptr;
}

void Collider2D::OnEnable() { engine().physics().Add(*this); }

void Collider2D::SetLayerChecked(Collider2D& c, const std::string& layer) {
  const PhysicsSettings& settings = c.engine().physics().settings();
  if (!settings.Filter(layer)) {
    throw DataError(fmt::format("unknown collision layer \"{}\" ({} does not list it)", layer,
                                settings.source()));
  }
  c.layer = layer;
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
  DescribeCommon(t);
  t.property<Vec2>(
      "size", [](const BoxCollider2D& c) { return c.size; },
      [](BoxCollider2D& c, const Vec2& size) { c.size = Checked(size, SizeProblem(size)); });
}

WorldShape BoxCollider2D::worldShape() const {
  return PlaceBox(transform().localToWorld(), offset, size);
}

// The offset is checked first, so a bad size is reported only once the offset is finite.
std::string_view BoxCollider2D::fieldProblem() const {
  const std::string_view problem = OffsetProblem(offset);
  return problem.empty() ? SizeProblem(size) : problem;
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
  DescribeCommon(t);
  t.property<float>(
      "radius", [](const CircleCollider2D& c) { return c.radius; },
      [](CircleCollider2D& c, float radius) { c.radius = Checked(radius, RadiusProblem(radius)); });
}

WorldShape CircleCollider2D::worldShape() const {
  return PlaceCircle(transform().localToWorld(), offset, radius);
}

std::string_view CircleCollider2D::fieldProblem() const {
  const std::string_view problem = OffsetProblem(offset);
  return problem.empty() ? RadiusProblem(radius) : problem;
}

}  // namespace gm
