#pragma once

#include <SDL.h>

#include <unordered_map>

#include "engine/base/log.h"

namespace gm {

// The game controllers plugged in, opened as they come so that their events arrive.
class GameControllers {
 public:
  GameControllers() = default;
  ~GameControllers();
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;

  // Starts listening; the ones already plugged in then arrive as added.
  void Start(Log& log);
  // SDL_CONTROLLERDEVICEADDED: `deviceIndex` as SDL gives it.
  void Add(int deviceIndex, Log& log);
  // SDL_CONTROLLERDEVICEREMOVED: the controller's instance id.
  void Remove(SDL_JoystickID id);

 private:
  bool started_ = false;
  std::unordered_map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace gm
