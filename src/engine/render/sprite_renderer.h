#pragma once

#include <array>

#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// Draws a sprite at its object's transform: the whole 3D rotation is projected onto the screen
// (a half turn about y mirrors, a tilt narrows). Larger world z draws first; within equal z,
// higher sortingOrder draws on top, then later objects. drawScale (about the pivot) and
// drawOffset (world units) move the picture alone, not the object: a bob or a hop that leaves
// colliders and positions as they are.
class SpriteRenderer : public Component {
 public:
  static constexpr std::string_view kTypeName = "SpriteRenderer";
  static void Describe(TypeBuilder<SpriteRenderer>& t);

  const Sprite* sprite = nullptr;
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  Vec2 drawScale{1, 1};
  Vec2 drawOffset{0, 0};

  // Seen by the main camera (active, with a sprite).
  bool isVisible() const;
  // The picture's corners in the world: bottom left, bottom right, top right, top left of the
  // picture as drawn (flips applied). Needs a sprite.
  std::array<Vec3, 4> worldCorners() const;
};

}  // namespace gm
