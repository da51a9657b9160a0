/*
 * Solves a parabola through three points and steps an object along it. SetUpArc has to succeed
 * first, because Advance reads the coefficients, end point and step that it stores.
 */
#include "game/sealife/BasketFlight.h"

#include "engine/base/log.h"
#include "engine/scene/transform.h"
#include "game/sealife/Matrix.h"

namespace gm {

bool BasketFlight::SetUpArc(const Vec3& start, const Vec3& end, float rise, float step,
                            Log* noArcLog) {
  deltaX = step;
  point1 = start;
  point3 = end;
  point2 = Vec3(point1.x + (point3.x - point1.x) * 0.5f, point1.y + rise, point1.z);
  const float x1 = point1.x;
  const float x2 = point2.x;
  const float x3 = point3.x;
  const Matrix m(Vec3(x1 * x1, x2 * x2, x3 * x3), Vec3(x1, x2, x3), Vec3(1, 1, 1));
  const float d = m.DetMatrix();
  // The guide point is the midpoint, so the determinant vanishes when start and end share the same
  // x.
  if (d == 0.0f) {
    if (noArcLog) noArcLog->Debug(kNoArcLine);
    return false;
  }
  const Vec3 ys(point1.y, point2.y, point3.y);
  // Cramer's rule: from (0, 0) to (2, 0) with rise 1 the guide is (1, 1), giving a = -1, b = 2, c
  // = 0.
  a = m.setMatrix(1, ys).DetMatrix() / d;
  b = m.setMatrix(2, ys).DetMatrix() / d;
  c = m.setMatrix(3, ys).DetMatrix() / d;
  return true;
}

float BasketFlight::CaculatorY(float x) const { return c + (a * x * x + b * x); }

bool BasketFlight::Advance(Transform& t, float shrink) const {
  t.SetLocalScale(t.localScale() * shrink);
  const Vec3 here = t.position();
  const float nx = here.x + deltaX;
  // Flights run rightwards, so a start at or beyond point3.x ends on the first call, though the
  // shrink has already been applied.
  if (point3.x > nx) {
    t.SetPosition(Vec3(nx, CaculatorY(nx), here.z));
    return true;
  }
  return false;
}

}  // namespace gm
