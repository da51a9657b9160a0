#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "engine/base/math.h"

namespace gm {

class Engine;
class FrameLog;
struct AutoplayOptions;
class Renderer;
struct Viewport;

// What --first-frame-exit prints once the first frame is drawn: "first-frame-ns N", N the
// steady clock in nanoseconds (comparable across processes).
void PrintFirstFrameTime();

struct WindowOptions {
  std::optional<double> quitAfter;      // real seconds
  std::filesystem::path screenshot;     // saved from the last frame when the run ends
  std::filesystem::path screenshotDir;  // where F12 saves
  bool firstFrameExit = false;          // end once the first frame is on screen
  FrameLog* frameLog = nullptr;         // times every frame when set
};

// The game in a resizable, letterboxed portrait window: mouse and touch feed the engine's
// input, Escape is the back button, F11 toggles full screen, F12 saves a screenshot. Game
// time and sound stop while the window is minimised or out of focus.
class WindowApp {
 public:
  // Opens the window (SDL video must be initialised). Throws std::runtime_error.
  WindowApp();
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // Runs frames until the window closes, the game quits or quitAfter passes; returns the
  // exit status.
  int Run(Engine& engine, const WindowOptions& options);
  // Plays as --autoplay does, every frame drawn in the window and shown as soon as it is
  // drawn (no vertical sync wait); returns RunAutoplay's status.
  int Autoplay(Engine& engine, const AutoplayOptions& options, FrameLog* frameLog);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  bool focused_ = true;
  bool minimised_ = false;
  bool quit_ = false;
  // Fingers down: SDL's ids (the mouse as kMouseFinger) to the game's small ids.
  std::unordered_map<std::int64_t, int> fingers_;
  std::unordered_map<int, Vec2> lastPositions_;
  int shots_ = 0;

  void Handle(const SDL_Event& event, Engine& engine, Renderer& renderer,
              const WindowOptions& options);
  void Touch(std::int64_t sdlFinger, int phase, Vec2 windowPoint, Engine& engine);
  // Lifts every finger (focus lost: their ends may never arrive).
  void LiftAll(Engine& engine);
  Vec2 ToScreen(Vec2 windowPoint, const Renderer& renderer) const;
  bool paused() const { return !focused_ || minimised_; }
  // The renderer's name and vertical sync, and the display's rate when above 0.
  void PrintRenderer(int refresh) const;
};

}  // namespace gm
