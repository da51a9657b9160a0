/*
 * Collects touch events and actions as they arrive and releases them frame by frame. Feed only
 * queues; BeginFrame turns the queue into the touches and actions that the game reads until the
 * next call. Steering skips the queue and takes effect at once.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <cmath>

namespace gm {

void Input::Feed(int fingerId, TouchPhase phase, Vec2 position) {
  events_.push_back({fingerId, phase, position});
}

// The pointer leads into touches_, so it should not be kept past the next BeginFrame.
const Touch* Input::FindFinger(int fingerId) const {
  for (const Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

void Input::SetSteer(float axis) {
  steer_ = std::isfinite(axis) ? std::clamp(axis, -1.0f, 1.0f) : 0.0f;
}

void Input::BeginFrame() {
  actions_.swap(pendingActions_);
  pendingActions_.clear();
  // Ended touches stay for one frame and go before new events are applied, so the same finger can
  // begin anew.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::kEnded; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::kStationary;
    t.deltaPosition = {0, 0};
  }
  std::vector<int> touchedThisFrame;
  std::deque<Event> waiting;
  while (!events_.empty()) {
    Event e = events_.front();
    events_.pop_front();
    if (std::find(touchedThisFrame.begin(), touchedThisFrame.end(), e.fingerId) !=
        touchedThisFrame.end()) {
      // When began and ended arrive together, ended waits for the next frame; a finger's events
      // keep their order.
      waiting.push_back(e);
      continue;
    }
    touchedThisFrame.push_back(e.fingerId);
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == e.fingerId; });
    if (it == touches_.end()) {
      // A finger first seen moving or ending still counts as put down here.
      touches_.push_back({e.fingerId,
                          e.position,
                          {0, 0},
                          e.phase == TouchPhase::kEnded ? TouchPhase::kEnded : TouchPhase::kBegan});
      continue;
    }
    it->deltaPosition = e.position - it->position;
    it->position = e.position;
    it->phase = e.phase == TouchPhase::kBegan ? TouchPhase::kMoved : e.phase;
  }
  events_ = std::move(waiting);
}

}  // namespace gm
