/*
 * Follows fingers that land on a button until they lift, and clicks the button when the release is
 * over it too. presses_ pairs a finger with the button it began on: BeforeFrame adds and removes
 * entries, Refresh derives the pressed look from them, and Forget drops those of an object being
 * deactivated or destroyed.
 */
#include "engine/ui/ui_input_router.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/button.h"

namespace gm {

UiInputRouter::UiInputRouter(Engine& engine) : engine_(engine), raycaster_(engine) {
  engine_.AddSystem(this);
  engine_.world().AddObserver(this);
}

UiInputRouter::~UiInputRouter() {
  engine_.world().RemoveObserver(this);
  engine_.RemoveSystem(this);
}

bool UiInputRouter::IsTopmostAt(const Button& button) {
  UiRaycaster raycaster(button.engine());
  return raycaster.Reaches(button);
}

void UiInputRouter::Forget(GameObject& object) {
  std::erase_if(presses_, [&object](const Press& p) {
    if (&p.button->gameObject() != &object) return false;
    p.button->SetPressed(false);
    return true;
  });
}

void UiInputRouter::Refresh(Button& button) {
  bool held = false;
  for (const Press& p : presses_) {
    if (p.button != &button) continue;
    const Touch* touch = engine_.input().FindFinger(p.fingerId);
    // With two fingers on one button, the look stays while either is still over it; a finger the
    // input does not find counts as off.
    held = held || (touch && raycaster_.ButtonAt(touch->position) == &button);
  }
  button.SetPressed(held);
}

void UiInputRouter::BeforeFrame() {
  const Input& input = engine_.input();
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& touch = input.GetTouch(i);
    auto press = std::find_if(presses_.begin(), presses_.end(),
                              [&touch](const Press& p) { return p.fingerId == touch.fingerId; });
    switch (touch.phase) {
      case TouchPhase::kBegan:
        if (press != presses_.end()) break;
        if (Button* button = raycaster_.ButtonAt(touch.position)) {
          presses_.push_back({touch.fingerId, button});
          button->SetPressed(true);
        }
        break;
      case TouchPhase::kMoved:
        if (press != presses_.end()) Refresh(*press->button);
        break;
      case TouchPhase::kStationary:
        break;
      case TouchPhase::kEnded: {
        if (press == presses_.end()) break;
        Button* button = press->button;
        // Erased first so that Refresh no longer counts this finger, and so that no iterator into
        // presses_ is in use if Click leads to Forget.
        presses_.erase(press);
        Refresh(*button);
        // The click may load a scene or destroy the button: nothing of it is used after.
        if (raycaster_.ButtonAt(touch.position) == button) button->Click();
        break;
      }
    }
  }
}

}  // namespace gm
