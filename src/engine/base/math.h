#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gm {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// Rotation from Euler angles in degrees: about z first, then x, then y.
Quat QuatFromEuler(const Vec3& degrees);
// Spherical interpolation; takes the short path.
Quat Slerp(const Quat& a, const Quat& b, float t);

}  // namespace gm
