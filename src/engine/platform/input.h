#pragma once

#include <deque>
#include <vector>

#include "engine/base/math.h"

namespace gm {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded };

// What keys and game controllers ask for, whatever the device; the game decides what each one
// does (see DeviceControls for the keys and buttons behind them).
enum class InputAction { kConfirm, kBack, kFocusNext, kFocusPrevious };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};  // screen pixels, origin bottom left
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::kBegan;
};

// Touches as the game sees them in a frame. Events arrive from the window, the mouse (as
// finger 0) or the driver; each finger takes at most one event per frame so that a quick
// tap still shows as a began frame and then an ended frame. Beside them: the steering that
// keys and controllers hold, and the actions they asked for, seen from the next frame on.
class Input {
 public:
  void Feed(int fingerId, TouchPhase phase, Vec2 position);
  // Ages last frame's touches and applies waiting events.
  void BeginFrame();
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
  const Touch* FindFinger(int fingerId) const;

  // Held by keys or a controller: -1 full left to 1 full right, 0 when nothing steers.
  void SetSteer(float axis);
  float steer() const { return steer_; }
  void FeedAction(InputAction action) { pendingActions_.push_back(action); }
  // The actions of this frame, in the order they were asked for.
  const std::vector<InputAction>& actions() const { return actions_; }

 private:
  struct Event {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
  };
  std::vector<Touch> touches_;
  std::deque<Event> events_;
  float steer_ = 0;
  std::vector<InputAction> actions_;
  std::vector<InputAction> pendingActions_;
};

}  // namespace gm
