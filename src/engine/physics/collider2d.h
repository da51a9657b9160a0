#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/data/codec.h"
#include "engine/physics/bounds.h"
#include "engine/physics/world_shape.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class Rigidbody2D;

// A shape that meets other shapes. It belongs to the nearest body at or above its object, or
// is a static shape when there is none. Triggers only report overlaps; solid shapes (isTrigger
// false) also push each other apart.
class Collider2D : public Component {
 public:
  bool isTrigger = true;
  // In the object's own space.
  Vec2 offset{0, 0};
  // A layer of data/physics.json; scene data naming another is refused.
  std::string layer = "Default";

  // The shape's world box: the object's world position, rotation and scale applied.
  Bounds bounds() const { return worldShape().bounds(); }
  Rigidbody2D* attachedRigidbody() const;

  virtual WorldShape worldShape() const = 0;
  // What the physics system compares to notice edits: a box's size, a circle's radius twice.
  virtual Vec2 extent() const = 0;
  // A problem with the shape's own fields, or empty.
  virtual std::string_view fieldProblem() const = 0;

  void OnEnable() override;

 protected:
  template <class T>
  static void DescribeCommon(TypeBuilder<T>& t);

 private:
  friend class PhysicsSystem;
  std::int32_t slot_ = -1;
  static void SetLayerChecked(Collider2D& c, const std::string& layer);
};

class BoxCollider2D : public Collider2D {
 public:
  static constexpr std::string_view kTypeName = "BoxCollider2D";
  static void Describe(TypeBuilder<BoxCollider2D>& t);

  Vec2 size{1, 1};

  WorldShape worldShape() const override;
  Vec2 extent() const override { return size; }
  std::string_view fieldProblem() const override;
};

class CircleCollider2D : public Collider2D {
 public:
  static constexpr std::string_view kTypeName = "CircleCollider2D";
  static void Describe(TypeBuilder<CircleCollider2D>& t);

  float radius = 0.5f;

  WorldShape worldShape() const override;
  Vec2 extent() const override { return Vec2(radius, radius); }
  std::string_view fieldProblem() const override;
};

template <class T>
void Collider2D::DescribeCommon(TypeBuilder<T>& t) {
  t.field("isTrigger", &Collider2D::isTrigger)
      .field("offset", &Collider2D::offset)
      .template property<std::string>(
          "layer", [](const Collider2D& c) -> const std::string& { return c.layer; },
          [](Collider2D& c, const std::string& layer) { SetLayerChecked(c, layer); });
}

}  // namespace gm
