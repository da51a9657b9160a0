/*
 * Builds and blends rotations with GLM, whose angleAxis takes radians.
 */
#include "engine/base/math.h"

namespace gm {

Quat QuatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  // A quaternion product applies its rightmost factor first.
  return qy * qx * qz;
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, t); }

}  // namespace gm
