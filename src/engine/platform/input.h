#pragma once

#include <deque>
#include <vector>

#include "engine/base/math.h"

namespace gm {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};  // screen pixels, origin bottom left
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::kBegan;
};

// Touches as the game sees them in a frame. Events arrive from the window, the mouse (as
// finger 0) or the driver; each finger takes at most one event per frame so that a quick
// tap still shows as a began frame and then an ended frame.
class Input {
 public:
  void Feed(int fingerId, TouchPhase phase, Vec2 position);
  // Ages last frame's touches and applies waiting events.
  void BeginFrame();
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
  const Touch* FindFinger(int fingerId) const;

 private:
  struct Event {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
  };
  std::vector<Touch> touches_;
  std::deque<Event> events_;
};

}  // namespace gm
