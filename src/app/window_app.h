#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/base/math.h"

namespace gm {

class Engine;
class FontService;
class FrameLog;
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

  // The same run a frame at a time, for a host that calls each frame itself (a browser's
  // animation frames): Begin once, Frame until it returns false, then Finish.
  void Begin(Engine& engine, const WindowOptions& options);
  // Handles the events that came, then steps and draws one frame unless paused; false once
  // the run should end.
  bool Frame(Engine& engine, const WindowOptions& options);
  int Finish(Engine& engine, const WindowOptions& options);
  // Hands the events that came to the game (touches, keys, focus) without stepping it: for a
  // host that steps the game itself.
  void TakeInput(Engine& engine, const WindowOptions& options);
  // The page was hidden or shown again (a tab in the background): as the window minimised.
  void SetHidden(bool hidden, Engine& engine);
  bool paused() const { return !focused_ || minimised_ || hidden_; }
  Renderer& renderer() { return *renderer_; }
  long drawnFrames() const { return drawn_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<FontService> fonts_;
  std::unique_ptr<Renderer> renderer_;
  bool focused_ = true;
  bool minimised_ = false;
  bool hidden_ = false;
  bool quit_ = false;
  std::chrono::steady_clock::time_point start_, last_, firstShown_;
  std::chrono::steady_clock::duration period_{};
  long drawn_ = 0;
  double drawSeconds_ = 0;
  // Fingers down: SDL's ids (the mouse as kMouseFinger) to the game's small ids.
  std::unordered_map<std::int64_t, int> fingers_;
  std::unordered_map<int, Vec2> lastPositions_;
  int shots_ = 0;

  void Handle(const SDL_Event& event, Engine& engine, Renderer& renderer,
              const WindowOptions& options);
  void Touch(std::int64_t sdlFinger, int phase, Vec2 windowPoint, Engine& engine);
  // Lifts every finger (focus lost: their ends may never arrive).
  void LiftAll(Engine& engine);
  // Game time stops or starts again with the window's pause.
  void PauseChanged(bool wasPaused, Engine& engine);
  Vec2 ToScreen(Vec2 windowPoint, const Renderer& renderer) const;
};

}  // namespace gm
