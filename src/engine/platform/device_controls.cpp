/*
 * Turns key, button and stick events into one steering value and a series of actions on Input.
 * Steering is state: each source's latest position is kept, and Steer sends the sum whenever one
 * changes. Actions are fed on presses only, so their releases are dropped.
 */
#include "engine/platform/device_controls.h"

#include <algorithm>
#include <cmath>

namespace gm {

namespace {

// A stick at rest seldom reads exactly 0.
constexpr float kDeadZone = 0.25f;

}  // namespace

void DeviceControls::Key(SDL_Keycode key, Uint16 modifiers, bool down, bool repeat) {
  switch (key) {
    case SDLK_LEFT:
    case SDLK_a:
      // Releases matter for steering, so these keys are handled before the check that drops them.
      keyLeft_ = down;
      Steer();
      return;
    case SDLK_RIGHT:
    case SDLK_d:
      keyRight_ = down;
      Steer();
      return;
    default:
      break;
  }
  if (!down) return;
  switch (key) {
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // A held key confirms once, while the focus keys below keep stepping on each repeat.
      if (!repeat) input_.FeedAction(InputAction::kConfirm);
      break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      if (!repeat) input_.FeedAction(InputAction::kBack);
      break;
    case SDLK_TAB:
      input_.FeedAction((modifiers & KMOD_SHIFT) != 0 ? InputAction::kFocusPrevious
                                                      : InputAction::kFocusNext);
      break;
    case SDLK_DOWN:
      input_.FeedAction(InputAction::kFocusNext);
      break;
    case SDLK_UP:
      input_.FeedAction(InputAction::kFocusPrevious);
      break;
    default:
      break;
  }
}

void DeviceControls::PadButton(SDL_GameControllerButton button, bool down) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      padLeft_ = down;
      Steer();
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      padRight_ = down;
      Steer();
      return;
    default:
      break;
  }
  if (!down) return;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      input_.FeedAction(InputAction::kConfirm);
      break;
    case SDL_CONTROLLER_BUTTON_B:
      input_.FeedAction(InputAction::kBack);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      input_.FeedAction(InputAction::kFocusNext);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      input_.FeedAction(InputAction::kFocusPrevious);
      break;
    default:
      break;
  }
}

void DeviceControls::PadAxis(SDL_GameControllerAxis axis, float value) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX) return;
  // A reading that is not a finite number counts as a centred stick.
  const float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  const float beyond = std::abs(v) - kDeadZone;
  // The travel beyond the dead zone is stretched back to 0..1, so steering starts from zero
  // without a jump: 0.25 gives 0, 0.625 gives 0.5 and 1 gives 1, with the sign of the reading.
  stick_ = beyond > 0 ? std::copysign(beyond / (1 - kDeadZone), v) : 0.0f;
  Steer();
}

void DeviceControls::ReleaseAll() {
  keyLeft_ = keyRight_ = padLeft_ = padRight_ = false;
  stick_ = 0;
  Steer();
}

void DeviceControls::Steer() {
  const auto held = [](bool left, bool right) {
    return static_cast<float>(right ? 1 : 0) - static_cast<float>(left ? 1 : 0);
  };
  // Left and right held together on one device give 0. The sum can pass 1, as with a right key and
  // the stick at 0.5; SetSteer clamps it.
  input_.SetSteer(held(keyLeft_, keyRight_) + held(padLeft_, padRight_) + stick_);
}

}  // namespace gm
