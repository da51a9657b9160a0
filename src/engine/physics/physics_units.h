#pragma once

#include <box2d/b2_math.h>

#include "engine/base/math.h"

namespace gm {

// Box2D caps a body's travel at 2 of its units per step and tunes its tolerances for sizes of
// 0.1 to 10 units. One Box2D unit is 8 world units: the hook's 300 units/s (6 per step) stays
// well under the cap of 800 units/s, fish of about a world unit keep a sensible size, and a
// power of two makes every conversion exact.
inline constexpr float kWorldUnitsPerBox2D = 8.0f;

inline b2Vec2 ToBox2D(const Vec2& v) {
  return b2Vec2(v.x / kWorldUnitsPerBox2D, v.y / kWorldUnitsPerBox2D);
}

inline Vec2 FromBox2D(const b2Vec2& v) {
  return Vec2(v.x * kWorldUnitsPerBox2D, v.y * kWorldUnitsPerBox2D);
}

}  // namespace gm
