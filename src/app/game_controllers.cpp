/*
 * Keeps one open handle per controller instance id; the destructor closes the handles before it
 * shuts down the SDL subsystem that Start brought up.
 */
#include "app/game_controllers.h"

#include <fmt/format.h>

namespace gm {

GameControllers::~GameControllers() {
  for (const auto& [id, controller] : open_) SDL_GameControllerClose(controller);
  // SDL counts the starts of a subsystem, so a quit has to match a start that succeeded.
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllers::Start(Log& log) {
  if (started_) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log.Line(fmt::format("controllers: cannot look for game controllers: {}", SDL_GetError()));
    return;
  }
  started_ = true;
}

void GameControllers::Add(int deviceIndex, Log& log) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    log.Line(
        fmt::format("controllers: cannot open controller {}: {}", deviceIndex, SDL_GetError()));
    return;
  }
  // A device index shifts as controllers come and go; the instance id stays the same while the
  // device is plugged in, and removal events carry it.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (!open_.emplace(id, controller).second) {
    SDL_GameControllerClose(controller);  // already open: SDL counts the opens
    return;
  }
  const char* name = SDL_GameControllerName(controller);
  log.Line(fmt::format("controllers: {} plugged in", name ? name : "a controller"));
}

void GameControllers::Remove(SDL_JoystickID id) {
  const auto it = open_.find(id);
  if (it == open_.end()) return;
  SDL_GameControllerClose(it->second);
  open_.erase(it);
}

}  // namespace gm
