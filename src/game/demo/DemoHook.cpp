/*
 * Turns finger positions into a clamped world target and eases the hook towards it. Update moves
 * the hook, then LateUpdate ties the line to where it ended up. The target outlives the touch, so
 * the hook keeps closing on it after the finger lifts.
 */
#include "game/demo/DemoHook.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"

namespace gm {

void DemoHook::Describe(TypeBuilder<DemoHook>& t) {
  t.field("line", &DemoHook::line)
      .field("rodTip", &DemoHook::rodTip)
      .field("counter", &DemoHook::counter)
      .field("follow", &DemoHook::follow)
      .field("minY", &DemoHook::minY)
      .field("maxY", &DemoHook::maxY)
      .field("minX", &DemoHook::minX)
      .field("maxX", &DemoHook::maxX)
      .method("Caught", &DemoHook::Caught)
      .method("caught", &DemoHook::caught);
}

void DemoHook::Update() {
  const Touch* touch = engine().input().FindFinger(0);
  Camera* camera = Camera::Main(engine().world());
  if (touch && camera) {
    if (touch->phase == TouchPhase::kBegan) {
      // Decided once, when the finger lands: a drag begun on the UI never steers, even if it
      // slides off.
      dragging_ = UiRaycaster(engine()).TopmostAt(touch->position) == nullptr;
    }
    if (dragging_) {
      const Vec3 at = camera->ScreenToWorldPoint({touch->position, 0});
      target_ = {std::clamp(at.x, minX, maxX), std::clamp(at.y, minY, maxY),
                 transform().position().z};
      hasTarget_ = true;
    }
    // Comes after the target is set, so the lifting position still counts.
    if (touch->phase == TouchPhase::kEnded) dragging_ = false;
  }
  if (!hasTarget_) return;
  const Vec3 here = transform().position();
  // The share of the gap closed this frame: 10 * 0.02 gives 0.2. The cap at 1 keeps a long frame
  // from overshooting the target.
  const float k = std::min(1.0f, follow * engine().time().deltaTime);
  transform().SetPosition(here + (target_ - here) * k);
}

void DemoHook::LateUpdate() {
  if (!line || !rodTip || line->positions.size() < 2) return;
  line->SetPosition(0, rodTip->transform().position());
  // The line ties on at the top of the hook's eye.
  line->SetPosition(1, transform().TransformPoint({0, 0.8f, 0}));
}

void DemoHook::Caught() {
  ++caught_;
  if (counter) counter->text = fmt::format("{}", caught_);
}

}  // namespace gm
