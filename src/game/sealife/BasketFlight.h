#pragma once

#include <string_view>
#include <type_traits>

#include "engine/base/math.h"
#include "engine/scene/type_builder.h"

namespace gm {

class Log;
class Transform;

// The arc on which a caught thing flies into the basket, y = a*x^2 + b*x + c, and its
// per-step advance. Every catchable component inherits it, so the flight state carries the
// same field names on all of them; each member adds its own start rule and arrival effect.
struct BasketFlight {
  static constexpr std::string_view kNoArcLine = "Phuong trinh vo nghiem";
  // What a member that keeps its size passes as the per-step shrink.
  static constexpr float kKeepSize = 1.0f;

  Vec3 point1{0, 0, 0};
  Vec3 point2{0, 0, 0};
  Vec3 point3{0, 0, 0};
  float a = 0;
  float b = 0;
  float c = 0;
  // Every set-up overwrites it before the first step.
  float deltaX = 0.5f;

  // Fixes the three points (the guide point halfway across, `rise` above the start) and
  // solves the arc through them. When the start lies straight above or below the end there
  // is no arc: the old coefficients stay, `noArcLog` (if given) gets a line, and false comes
  // back. Placing the object at point1 is left to the caller.
  bool SetUpArc(const Vec3& start, const Vec3& end, float rise, float step, Log* noArcLog);
  float CaculatorY(float x) const;
  // One step: shrinks the object's local scale by `shrink`, then moves it deltaX to the right
  // along the arc. Returns false, leaving the object where it was, once that step would reach
  // point3's x: the flight has ended.
  bool Advance(Transform& t, float shrink) const;

  template <class T>
  requires std::is_base_of_v<BasketFlight, T>
  static void DescribeFlight(TypeBuilder<T>& t) {
    t.field("point1", &BasketFlight::point1)
        .field("point2", &BasketFlight::point2)
        .field("point3", &BasketFlight::point3)
        .field("a", &BasketFlight::a)
        .field("b", &BasketFlight::b)
        .field("c", &BasketFlight::c)
        .field("deltaX", &BasketFlight::deltaX)
        .method("CaculatorY", static_cast<float (T::*)(float) const>(&BasketFlight::CaculatorY));
  }
};

}  // namespace gm
