#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

#include "app/game_controllers.h"
#include "engine/base/math.h"
#include "engine/platform/window_state.h"

namespace gm {

class Engine;
class FontService;
class FrameLog;
struct AutoplayOptions;
class Renderer;
struct Viewport;

// What --first-frame-exit prints once the first frame is drawn: "first-frame-ns N", N the
// steady clock in nanoseconds (comparable across processes).
void PrintFirstFrameTime();

struct WindowOptions {
  std::optional<double> quitAfter;   // real seconds
  std::filesystem::path screenshot;  // saved from the last frame when the run ends
  bool firstFrameExit = false;       // end once the first frame is on screen
  FrameLog* frameLog = nullptr;      // times every frame when set
};

// What the window is opened with: its icon, and where its size and full-screen state last
// were (and are kept at the end).
struct WindowSetup {
  std::filesystem::path icon;       // an SVG
  std::filesystem::path stateFile;  // see WindowState; empty keeps none
};

// The game in a resizable, letterboxed portrait window: mouse and touch feed the engine's
// input, keys and game controllers its steering and actions (Escape is the back button), F11
// toggles full screen, F12 saves a screenshot in the user's Pictures folder. Game time and sound
// stop while the window is minimised, out of focus or (in a page) hidden. The window opens at the
// size and in the full-screen state it was left in.
class WindowApp {
 public:
  // Opens the window (SDL video must be initialised). Throws std::runtime_error.
  WindowApp(const WindowSetup& setup, Log& log);
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // Runs frames until the window closes, the game quits or quitAfter passes; returns the
  // exit status.
  int Run(Engine& engine, const WindowOptions& options);
  // Plays as --autoplay does, every frame drawn in the window and shown as soon as it is
  // drawn (no vertical sync wait); returns RunAutoplay's status.
  int Autoplay(Engine& engine, const AutoplayOptions& options, FrameLog* frameLog);

  // The same run a frame at a time, for a host that calls each frame itself (a browser's
  // animation frames): Begin once, Frame until it returns false, then Finish.
  void Begin(Engine& engine, const WindowOptions& options);
  // Handles the events that came, then steps and draws one frame unless paused; false once
  // the run should end.
  bool Frame(Engine& engine, const WindowOptions& options);
  int Finish(Engine& engine, const WindowOptions& options);
  // Hands the events that came to the game (touches, keys, focus) without stepping it: for a
  // host that steps the game itself.
  void TakeInput(Engine& engine);
  // The page was hidden or shown again (a tab in the background): as the window minimised.
  void SetHidden(bool hidden, Engine& engine);
  bool paused() const { return !focused_ || minimised_ || hidden_; }
  Renderer& renderer() { return *renderer_; }
  long drawnFrames() const { return drawn_; }

 private:
  Log& log_;
  std::filesystem::path stateFile_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<FontService> fonts_;
  std::unique_ptr<Renderer> renderer_;
  GameControllers controllers_;
  // The size the window has when not full screen, kept while it is.
  SDL_Point windowedSize_{0, 0};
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

  void Handle(const SDL_Event& event, Engine& engine, Renderer& renderer);
  void Touch(std::int64_t sdlFinger, int phase, Vec2 windowPoint, Engine& engine);
  // Lifts every finger (focus lost: their ends may never arrive).
  void LiftAll(Engine& engine);
  // Game time, sound and held controls stop or start again with the window's pause.
  void PauseChanged(bool wasPaused, Engine& engine);
  Vec2 ToScreen(Vec2 windowPoint, const Renderer& renderer) const;
  bool fullscreen() const;
  void SetFullscreen(bool full);
  void KeepState() const;
  void Screenshot(Renderer& renderer);
  // The renderer's name and vertical sync, and the display's rate when above 0.
  void LogRenderer(int refresh) const;
};

}  // namespace gm
