#pragma once

#include "engine/base/math.h"

namespace gm {

// A 3x3 matrix held as three columns; the x components form the first row. Small enough to
// pass by value: the basket arc is solved with it by Cramer's rule.
struct Matrix {
  Vec3 column1{0, 0, 0};
  Vec3 column2{0, 0, 0};
  Vec3 column3{0, 0, 0};

  Matrix() = default;
  Matrix(const Vec3& c1, const Vec3& c2, const Vec3& c3) : column1(c1), column2(c2), column3(c3) {}

  float DetMatrix() const;
  // A copy with column `index` (1, 2 or 3) replaced by `instead`; the zero matrix for any
  // other index.
  Matrix setMatrix(int index, const Vec3& instead) const;
};

}  // namespace gm
