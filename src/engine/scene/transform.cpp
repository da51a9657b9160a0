/*
 * Stores local values only and works out world placement by walking up the parent chain on each
 * call, so nothing has to be invalidated when an ancestor moves. The world setters convert into
 * the parent's space and then use the local setters, which bump version_. A move of an ancestor
 * leaves this version_ unchanged.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/game_object.h"

namespace gm {

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  ++version_;
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  ++version_;
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  ++version_;
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
  SetLocalRotation(QuatFromEuler(degrees));
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
  // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
  // (5,0,0), the local point (1,0,0) lands at (7,0,0).
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(Mat4(1.0f), localScale_);
  if (const Transform* p = parent()) return p->localToWorld() * m;
  return m;
}

// Needs a non-zero scale on every axis up the chain, since a singular matrix has no inverse.
Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(localToWorld() * glm::vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

Vec3 Transform::position() const {
  if (const Transform* p = parent()) return p->TransformPoint(localPosition_);
  return localPosition_;
}

Quat Transform::rotation() const {
  if (const Transform* p = parent()) return p->rotation() * localRotation_;
  return localRotation_;
}

void Transform::SetPosition(const Vec3& p) {
  if (const Transform* parentT = parent()) {
    SetLocalPosition(parentT->InverseTransformPoint(p));
  } else {
    SetLocalPosition(p);
  }
}

void Transform::SetRotation(const Quat& q) {
  if (const Transform* p = parent()) {
    // World rotation is parent * local, so local is inverse(parent) * world; the order matters
    // because quaternion products do not commute.
    SetLocalRotation(glm::inverse(p->rotation()) * q);
  } else {
    SetLocalRotation(q);
  }
}

}  // namespace gm
