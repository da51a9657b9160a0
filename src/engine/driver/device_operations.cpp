/*
 * Plays keys and controller input into the engine by name and reports where the button focus
 * stands. The handlers are stored in the driver and hold the engine by reference, so the engine
 * must outlive them. The "key" and "pad" handlers check the names before anything is sent, then
 * reply with the steering read after the input went in; "focus" sends no input. None of them runs
 * a frame, and a DataError thrown here becomes a failed reply in Driver::Handle.
 */
#include "engine/driver/device_operations.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <fmt/format.h>

#include "engine/data/data_error.h"
#include "engine/driver/driver.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_focus.h"

namespace gm {

namespace {

std::string TextOf(const Json& req, const char* key) {
  const auto it = req.find(key);
  if (it == req.end() || !it->is_string()) {
    throw DataError(fmt::format("\"{}\" needs a text", key));
  }
  return it->get<std::string>();
}

// Only an absent key gives the fallback; a JSON null is present but not a boolean, so it throws.
bool FlagOf(const Json& req, const char* key, bool otherwise) {
  const auto it = req.find(key);
  if (it == req.end()) return otherwise;
  if (!it->is_boolean()) throw DataError(fmt::format("\"{}\" must be true or false", key));
  return it->get<bool>();
}

// Down and up for a press; one of them when "down" is given.
template <typename Send>
void PressOrHold(const Json& req, Send send) {
  // {"key": "Space"} sends true and then false within one request, with no frame between; with
  // "down": true only the press goes out, and the release needs a second request.
  const auto down = req.find("down");
  if (down == req.end()) {
    send(true);
    send(false);
    return;
  }
  send(FlagOf(req, "down", false));
}

}  // namespace

void AddDeviceOperations(Driver& driver, Engine& engine) {
  driver.AddOperation("key", [&engine](const Json& req) {
    const std::string name = TextOf(req, "key");
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) throw DataError(fmt::format("no key named \"{}\"", name));
    const Uint16 modifiers = FlagOf(req, "shift", false) ? KMOD_LSHIFT : KMOD_NONE;
    PressOrHold(req, [&](bool down) { engine.controls().Key(key, modifiers, down, false); });
    return Json{{"steer", engine.input().steer()}};
  });
  driver.AddOperation("pad", [&engine](const Json& req) {
    // A request with both "axis" and "button" moves the axis and ignores the button.
    if (req.contains("axis")) {
      const std::string name = TextOf(req, "axis");
      const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
      if (axis == SDL_CONTROLLER_AXIS_INVALID) {
        throw DataError(fmt::format("no controller axis named \"{}\"", name));
      }
      const auto value = req.find("value");
      if (value == req.end() || !value->is_number()) {
        throw DataError("\"value\" needs a number from -1 to 1");
      }
      engine.controls().PadAxis(axis, value->get<float>());
    } else {
      const std::string name = TextOf(req, "button");
      const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
      if (button == SDL_CONTROLLER_BUTTON_INVALID) {
        throw DataError(fmt::format("no controller button named \"{}\"", name));
      }
      PressOrHold(req, [&](bool down) { engine.controls().PadButton(button, down); });
    }
    return Json{{"steer", engine.input().steer()}};
  });
  driver.AddOperation("focus", [&engine](const Json&) {
    UiFocus& focus = engine.focus();
    // A null button becomes a JSON null, so "button" is still in the reply when nothing has the
    // focus.
    const auto path = [&engine](const Button* b) {
      return b ? Json(engine.world().PathOf(b->gameObject())) : Json(nullptr);
    };
    Json reachable = Json::array();
    for (const Button* b : focus.Reachable()) reachable.push_back(path(b));
    return Json{{"button", path(focus.focused())},
                {"shown", focus.shown()},
                {"reachable", std::move(reachable)}};
  });
}

}  // namespace gm
