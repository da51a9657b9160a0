#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class SpriteRenderer;
class World;

// An orthographic camera looking down -z at its object's x and y (its rotation is not used).
// Screen points are in pixels of the logical screen (Platform::screenSize), origin bottom
// left; a screen point's z is its distance in front of the camera.
class Camera : public Component {
 public:
  static constexpr std::string_view kTypeName = "Camera";
  static void Describe(TypeBuilder<Camera>& t);

  float orthographicSize = 16;  // half the view's height in world units
  Color backgroundColor{0.2f, 0.45f, 0.7f, 1};

  // The first active camera on an active object tagged "MainCamera".
  static Camera* Main(World& world);

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  bool IsVisible(const SpriteRenderer& renderer) const;

  // World size of the view.
  Vec2 viewSize() const;
  Vec2 screenSize() const;
};

}  // namespace gm
