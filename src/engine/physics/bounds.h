#pragma once

#include "engine/base/math.h"

namespace gm {

// An axis-aligned box in world units; flat in z (size.z is 0 for 2D shapes).
struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 size{0, 0, 0};

  Vec3 extents() const { return size * 0.5f; }
  Vec3 min() const { return center - extents(); }
  Vec3 max() const { return center + extents(); }
};

}  // namespace gm
