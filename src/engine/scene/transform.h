#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace gm {

class GameObject;

// Local placement relative to the parent; world values are derived on demand.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  void SetLocalEulerAngles(const Vec3& degrees);

  Vec3 position() const;
  Quat rotation() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void Translate(const Vec3& delta) { SetPosition(position() + delta); }

  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;
  // Bumped by every change of this transform; physics uses it to notice moves by code.
  std::uint32_t version() const { return version_; }

 private:
  // What a step reads of every object first: its version and place beside its owner.
  GameObject& owner_;
  std::uint32_t version_ = 0;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace gm
