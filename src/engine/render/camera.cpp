/*
 * Converts points between world units, the viewport (0..1 across the view) and screen pixels for
 * an orthographic view, and tests sprites against that view. Screen conversions go through the
 * viewport ones, so the camera's position and viewSize enter in one place for each direction.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace gm {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor)
      .method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
      .method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
      .method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
      .method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint);
}

Camera* Camera::Main(World& world) {
  GameObject* first = world.FindWithTag("MainCamera");
  if (!first) return nullptr;
  // The first tagged object usually settles it; the full list is fetched only when that object has
  // no camera.
  if (auto* c = first->GetComponent<Camera>()) return c;
  for (GameObject* o : world.FindAllWithTag("MainCamera")) {
    if (auto* c = o->GetComponent<Camera>()) return c;
  }
  return nullptr;
}

Vec2 Camera::screenSize() const { return engine().platform().screenSize; }

Vec2 Camera::viewSize() const {
  const Vec2 screen = screenSize();
  // A screen without height gets a square view instead of a division by zero. At size 16 on 540 x
  // 960 the view is 18 x 32 units.
  const float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
  return {2 * orthographicSize * aspect, 2 * orthographicSize};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 eye = transform().position();
  const Vec2 view = viewSize();
  // The camera's own position lands on 0.5, 0.5. In a view 18 units wide, a point 9 to its right
  // gives x = 1; points outside the view go below 0 or above 1.
  return {(world.x - eye.x) / view.x + 0.5f, (world.y - eye.y) / view.y + 0.5f, world.z - eye.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const Vec3 eye = transform().position();
  const Vec2 view = viewSize();
  return {eye.x + (viewport.x - 0.5f) * view.x, eye.y + (viewport.y - 0.5f) * view.y,
          eye.z + viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = WorldToViewportPoint(world);
  const Vec2 screen = screenSize();
  return {v.x * screen.x, v.y * screen.y, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 size = screenSize();
  return ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z});
}

bool Camera::IsVisible(const SpriteRenderer& renderer) const {
  if (!renderer.sprite) return false;
  const auto corners = renderer.worldCorners();
  // Rotation or mirroring can put any corner at an extreme, so the bounds are taken over all of
  // them. This box can overlap the view when a turned sprite itself does not; merely touching the
  // edge counts as visible.
  Vec2 lo(corners[0]), hi(corners[0]);
  for (const Vec3& c : corners) {
    lo = glm::min(lo, Vec2(c));
    hi = glm::max(hi, Vec2(c));
  }
  const Vec3 eye = transform().position();
  const Vec2 half = viewSize() * 0.5f;
  return hi.x >= eye.x - half.x && lo.x <= eye.x + half.x && hi.y >= eye.y - half.y &&
         lo.y <= eye.y + half.y;
}

}  // namespace gm
