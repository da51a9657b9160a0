/*
 * Drives keyboard and controller focus once a frame: a new touch hides it, a focus that went stale
 * is dropped, the frame's actions run, and a replacement is picked last. Two pieces of state work
 * together: focused_ remembers a button and shown_ says whether the focus is visible, so hiding
 * leaves the button remembered. Observing the world lets it drop its pointer when the button's
 * object is being destroyed.
 */
#include "engine/ui/ui_focus.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/back_button.h"
#include "engine/ui/button.h"
#include "engine/ui/default_button.h"
#include "engine/ui/ui_raycast.h"

namespace gm {

UiFocus::UiFocus(Engine& engine) : engine_(engine), raycaster_(engine) {
  engine_.AddSystem(this);
  engine_.world().AddObserver(this);
}

UiFocus::~UiFocus() {
  engine_.world().RemoveObserver(this);
  engine_.RemoveSystem(this);
}

void UiFocus::OnDestroying(GameObject& object) {
  if (focused_ && &focused_->gameObject() == &object) {
    // shown_ stays as it was, so the next BeforeFrame finds a shown focus without a button and
    // picks another.
    focused_ = nullptr;
  }
}

std::vector<Button*> UiFocus::Reachable() {
  struct Place {
    Button* button;
    Vec2 centre;
    float height;
  };
  std::vector<Place> places;
  World& world = engine_.world();
  for (Component* c : world.FindComponentsOfType(world.types().Of<Button>())) {
    auto* button = static_cast<Button*>(c);
    if (!button->HasActions() || !raycaster_.Reaches(*button)) continue;
    if (const auto rect = raycaster_.RectOf(button->gameObject())) {
      places.push_back({button, rect->center(), rect->size().y});
    }
  }
  // Screen y grows upwards. Centres less than half the smaller height apart share a row.
  std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
    const float rowGap = std::min(a.height, b.height) * 0.5f;
    if (std::abs(a.centre.y - b.centre.y) >= rowGap) return a.centre.y > b.centre.y;
    return a.centre.x < b.centre.x;
  });
  std::vector<Button*> order;
  order.reserve(places.size());
  for (const Place& p : places) order.push_back(p.button);
  return order;
}

void UiFocus::Show(Button* button) {
  if (focused_ && focused_ != button) focused_->SetFocused(false);
  focused_ = button;
  shown_ = button != nullptr;
  if (focused_) focused_->SetFocused(true);
}

void UiFocus::Hide() {
  // focused_ is kept, yet Move and Confirm both test shown_, so the next key starts from the
  // default button if there is one.
  if (focused_) focused_->SetFocused(false);
  shown_ = false;
}

void UiFocus::Move(int step) {
  const std::vector<Button*> order = Reachable();
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), focused_);
  // A hidden focus, or one no longer in the list, gives no place to step from, so the step is
  // spent on showing a starting point.
  if (!shown_ || at == order.end()) {
    Button* fallback = DefaultButton::Find(engine_.world());
    Show(fallback ? fallback : order.front());
    return;
  }
  const auto n = static_cast<long>(order.size());
  // Wraps both ways. In C++ % keeps the sign of a negative, hence the added n: from index 0 of 3,
  // step -1 gives (-1 + 3) % 3 = 2.
  const long next = ((at - order.begin() + step) % n + n) % n;
  Show(order[static_cast<std::size_t>(next)]);
}

void UiFocus::Confirm() {
  // Tested again here because an earlier action in the same frame may have closed or covered this
  // button.
  if (shown_ && focused_ && raycaster_.Reaches(*focused_)) {
    focused_->Click();
    return;
  }
  if (Button* fallback = DefaultButton::Find(engine_.world())) {
    fallback->Click();
    return;
  }
  // Nothing to press yet: show where the next confirm lands.
  const std::vector<Button*> order = Reachable();
  if (!order.empty()) Show(order.front());
}

void UiFocus::BeforeFrame() {
  const Input& input = engine_.input();
  for (int i = 0; i < input.touchCount(); ++i) {
    if (input.GetTouch(i).phase == TouchPhase::kBegan) Hide();
  }
  // Its panel closed, or a popup came over it. Looked at only while shown: a raycast a frame.
  if (focused_ && (shown_ ? !raycaster_.Reaches(*focused_) : !focused_->CanClick())) {
    focused_->SetFocused(false);
    focused_ = nullptr;
  }
  for (InputAction action : input.actions()) {
    switch (action) {
      case InputAction::kFocusNext:
        Move(1);
        break;
      case InputAction::kFocusPrevious:
        Move(-1);
        break;
      case InputAction::kConfirm:
        Confirm();
        break;
      case InputAction::kBack:
        BackButton::Press(engine_.world());
        break;
    }
  }
  if (shown_ && !focused_) {
    Button* fallback = DefaultButton::Find(engine_.world());
    const std::vector<Button*> order = fallback ? std::vector<Button*>{} : Reachable();
    // With nothing reachable this passes nullptr, which also turns shown_ off.
    Show(fallback ? fallback : order.empty() ? nullptr : order.front());
  }
}

}  // namespace gm
