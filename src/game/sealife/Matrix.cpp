#include "game/sealife/Matrix.h"

namespace gm {

float Matrix::DetMatrix() const {
  const Vec3& c1 = column1;
  const Vec3& c2 = column2;
  const Vec3& c3 = column3;
  // Terms in this order so that the coefficients come out bit for bit the same everywhere.
  return c1.x * c2.y * c3.z + c1.z * c2.x * c3.y + c1.y * c2.z * c3.x - c3.z * c2.x * c1.y -
         c2.y * c1.z * c3.x - c3.y * c1.x * c2.z;
}

Matrix Matrix::setMatrix(int index, const Vec3& instead) const {
  switch (index) {
    case 1:
      return Matrix(instead, column2, column3);
    case 2:
      return Matrix(column1, instead, column3);
    case 3:
      return Matrix(column1, column2, instead);
    default:
      return Matrix();
  }
}

}  // namespace gm
