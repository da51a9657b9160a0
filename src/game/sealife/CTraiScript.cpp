/*
 * Runs a clam's cycle on one timer, `time`, which counts the closed phase while `dong` is true and
 * the open phase while it is false. Each opening draws its picture in Open, and ShowOnly hides the
 * other three. A taken pearl is reported from outside through `type`, which Update handles before
 * it touches the timer.
 */
#include "game/sealife/CTraiScript.h"

#include <cmath>

#include "engine/engine.h"
#include "game/core/SceneNames.h"
#include "game/core/SeaTime.h"

namespace gm {

namespace {
constexpr float kDangerSeconds = 0.5f;
constexpr float kTrembleDegrees = 6.0f;
// Radians of the tremble per second of the phase: about eight shakes a second.
constexpr float kTrembleRate = 50.0f;
}  // namespace

void CTraiScript::Describe(TypeBuilder<CTraiScript>& t) {
  t.lane(kSeaTime);
  using C = CTraiScript;
  t.field("traiDen", &C::traiDen)
      .field("traiTrang", &C::traiTrang)
      .field("traiKhong", &C::traiKhong)
      .field("traiNgam", &C::traiNgam)
      .field("ngocDen", &C::ngocDen)
      .field("ngocTrang", &C::ngocTrang)
      // "type" names the component itself in scene data, so the flag goes by another key.
      .field("clamType", &C::type)
      .field("timeDelay", &C::timeDelay)
      .field("timeDelayStop", &C::timeDelayStop)
      .field("time", &C::time)
      .field("dong", &C::dong)
      .field("nguyHiem", &C::nguyHiem);
}

void CTraiScript::Start() {
  time = 0;
  type = -1;
}

void CTraiScript::Update() {
  // Only the pictures change here: `time` and `dong` keep their values, so the open phase goes on
  // from where it was.
  if (type == 1) {
    type = -1;
    Show(traiDen, false);
    Show(traiTrang, false);
    Show(traiNgam, false);
    Show(traiKhong, true);
    Tremble();
    return;
  }
  const float dt = engine().time().deltaTime;
  if (dong) {
    if (time < timeDelay) {
      time += dt;
    } else {
      time = 0;
      dong = false;
      Open();
    }
  }
  // A second test instead of an else, so the frame that opens the clam already counts towards the
  // open phase.
  if (!dong) {
    // With `timeDelayStop` at 5 the flag rises once `time` reaches 4.5.
    if (time >= timeDelayStop - kDangerSeconds) nguyHiem = true;
    if (time <= timeDelayStop) {
      time += dt;
    } else {
      type = -1;
      time = 0;
      dong = true;
      nguyHiem = false;
      ShowOnly(traiNgam);
    }
  }
  Tremble();
}

void CTraiScript::Open() {
  // The upper bound is exclusive, so this draws 0 to 3, and 3 falls to the default, the empty
  // clam.
  switch (engine().random().Range(0, 4)) {
    case 0:
      ShowOnly(traiNgam);
      break;
    case 1:
      // CNgocScript deactivates a pearl when it is taken, so the pearl must be shown again as well
      // as its picture.
      Show(ngocDen, true);
      ShowOnly(traiDen);
      break;
    case 2:
      Show(ngocTrang, true);
      ShowOnly(traiTrang);
      break;
    default:
      ShowOnly(traiKhong);
      break;
  }
}

void CTraiScript::ShowOnly(GameObject* picture) {
  for (GameObject* p : {traiDen, traiTrang, traiKhong, traiNgam}) Show(p, p == picture);
}

void CTraiScript::Tremble() {
  const bool pearlShown = Shown(ngocDen) || Shown(ngocTrang);
  const float degrees =
      nguyHiem && pearlShown ? kTrembleDegrees * std::sin(time * kTrembleRate) : 0.0f;
  // Saves the transform write while the angle stays the same; when the tremble ends, one last
  // write of 0 sets the clam upright.
  if (degrees == trembleDegrees_) return;
  trembleDegrees_ = degrees;
  transform().SetLocalEulerAngles(Vec3(0, 0, degrees));
}

}  // namespace gm
