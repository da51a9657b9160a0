#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include "engine/platform/input.h"

namespace gm {

// Keys and game controllers, as the engine's steering and actions:
// - keys: Left/Right or A/D steer; Space or Enter confirm; Escape (or a phone's back key) is
//   back; Tab and Down move the focus on, Shift+Tab and Up back;
// - a controller: the left stick or the pad's left/right steer; A confirms, B is back; the pad's
//   down/up move the focus on and back.
// Steering held on several devices adds up (keys against the stick cancel out).
class DeviceControls {
 public:
  explicit DeviceControls(Input& input) : input_(input) {}

  void Key(SDL_Keycode key, Uint16 modifiers, bool down, bool repeat);
  void PadButton(SDL_GameControllerButton button, bool down);
  // `value` from -1 to 1; a stick close to its middle counts as let go.
  void PadAxis(SDL_GameControllerAxis axis, float value);
  // Lets go of all that is held (the window lost the focus: the releases may never arrive).
  void ReleaseAll();

 private:
  void Steer();

  Input& input_;
  bool keyLeft_ = false, keyRight_ = false;
  bool padLeft_ = false, padRight_ = false;
  float stick_ = 0;
};

}  // namespace gm
