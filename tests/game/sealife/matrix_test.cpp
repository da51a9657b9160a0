/*
 * Checks the determinant of a matrix given by three columns, and the copy made when one column is
 * replaced, against tables of worked cases.
 */
#include "game/sealife/Matrix.h"

#include <gtest/gtest.h>

namespace gm::test {
namespace {

TEST(Matrix, DeterminantOfColumns) {
  struct Row {
    Vec3 c1, c2, c3;
    float det;
    const char* what;
  };
  // Each triple is a column, so a matrix row is read across the three. The last case has x
  // squared, x and 1 in its rows: 4 * (1 - 4) + 2 * (1 - 16) + (4 - 16) = -54.
  const Row rows[] = {
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, "zero"},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1, "identity"},
      {{2, 0, 0}, {0, 3, 0}, {0, 0, 4}, 24, "diagonal"},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, -1, "two columns swapped"},
      {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}, 0, "dependent columns"},
      // Rows (2 -3 1 / 2 0 -1 / 1 4 5): det = 49; an asymmetric case catches a
      // transposed or mis-signed term.
      {{2, 2, 1}, {-3, 0, 4}, {1, -1, 5}, 49, "general"},
      {{4, 1, 16}, {-2, 1, 4}, {1, 1, 1}, -54, "arc through x -2, 1 and 4"},
  };
  for (const Row& r : rows) {
    EXPECT_FLOAT_EQ(Matrix(r.c1, r.c2, r.c3).DetMatrix(), r.det) << r.what;
  }
  EXPECT_FLOAT_EQ(Matrix().DetMatrix(), 0) << "a default matrix is all zero";
}

TEST(Matrix, ReplacingAColumnLeavesTheReceiverAlone) {
  const Matrix m({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
  const Vec3 y(-1, -2, -3);
  struct Row {
    int index;
    Matrix expected;
  };
  // Columns are numbered from 1. The indexes just outside, 0 and 4, and a negative one must give
  // the all-zero matrix, not an unchanged copy.
  const Row rows[] = {
      {1, Matrix(y, {4, 5, 6}, {7, 8, 9})},
      {2, Matrix({1, 2, 3}, y, {7, 8, 9})},
      {3, Matrix({1, 2, 3}, {4, 5, 6}, y)},
      {0, Matrix()},
      {4, Matrix()},
      {-1, Matrix()},
  };
  for (const Row& r : rows) {
    const Matrix got = m.setMatrix(r.index, y);
    EXPECT_EQ(got.column1, r.expected.column1) << "index " << r.index;
    EXPECT_EQ(got.column2, r.expected.column2) << "index " << r.index;
    EXPECT_EQ(got.column3, r.expected.column3) << "index " << r.index;
  }
  EXPECT_EQ(m.column1, Vec3(1, 2, 3));
  EXPECT_EQ(m.column2, Vec3(4, 5, 6));
  EXPECT_EQ(m.column3, Vec3(7, 8, 9));
}

}  // namespace
}  // namespace gm::test
