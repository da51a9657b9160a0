/*
 * Hands the component's fields to the type builder, asks the main camera whether the sprite is
 * seen, and works out where the drawn picture's corners lie in the world.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/engine.h"
#include "engine/render/camera.h"

namespace gm {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("sortingOrder", &SpriteRenderer::sortingOrder)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY)
      .field("drawScale", &SpriteRenderer::drawScale)
      .field("drawOffset", &SpriteRenderer::drawOffset)
      .method("isVisible", &SpriteRenderer::isVisible);
}

bool SpriteRenderer::isVisible() const {
  // The order counts: the object is asked for only while the component is alive, and a camera only
  // when there is a sprite.
  if (!alive() || !gameObject().activeInHierarchy() || !sprite) return false;
  const Camera* main = Camera::Main(engine().world());
  return main && main->IsVisible(*this);
}

std::array<Vec3, 4> SpriteRenderer::worldCorners() const {
  const Vec2 size = sprite->worldSize() * drawScale;
  // With a width of 4 and pivot.x 0.25, left is -1 and right is 3; flipX turns them into 1 and -3.
  float left = -sprite->pivot.x * size.x;
  float right = left + size.x;
  float bottom = -sprite->pivot.y * size.y;
  float top = bottom + size.y;
  // A flip mirrors the picture about its pivot.
  if (flipX) {
    left = -left;
    right = -right;
  }
  if (flipY) {
    bottom = -bottom;
    top = -top;
  }
  const Mat4 m = transform().localToWorld();
  // Added after the matrix, so the object's rotation and scale leave the offset alone.
  const Vec3 offset(drawOffset, 0);
  auto at = [&](float x, float y) { return Vec3(m * glm::vec4(x, y, 0, 1)) + offset; };
  return {at(left, bottom), at(right, bottom), at(right, top), at(left, top)};
}

}  // namespace gm
