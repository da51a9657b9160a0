/*
 * Drives the engine from an SDL window. Each frame first empties the event queue, then steps the
 * engine by the real time since the frame before, draws and presents. Run strings Begin, Frame and
 * Finish together and adds the waiting; a host that calls these itself must call Begin first,
 * because Frame and Finish use the renderer made there. Mouse and touch share one path that turns
 * window points into game screen points and SDL's finger ids into small ones. Focus, minimising
 * and hiding are separate flags that together decide the pause, and a change of the pause lifts
 * input and stops sound.
 */
#include "app/window_app.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/autoplay_run.h"
#include "app/frame_log.h"
#include "app/window_renderer.h"
#include "engine/data/data_error.h"
#include "engine/data/data_file.h"
#include "engine/engine.h"
#include "engine/platform/browser.h"
#include "engine/platform/user_folders.h"
#include "engine/render/renderer.h"
#include "engine/text/font_service.h"

namespace gm {

namespace {

// The mouse's key in fingers_, so that a press of the left button runs through Touch just as a
// finger does.
constexpr std::int64_t kMouseFinger = -1;
enum Phase { kDown, kMove, kUp };

using SteadyClock = std::chrono::steady_clock;

double Seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

constexpr int kIconSide = 64;

// The initial window: as it was left, or the logical screen; either way shrunk to fit the
// desktop.
SDL_Point InitialSize(const std::optional<WindowState>& last) {
  SDL_Point size = last ? SDL_Point{last->width, last->height} : SDL_Point{540, 960};
  SDL_Rect usable;
  // When the desktop's bounds cannot be had, the size stays as it is, unshrunk.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    const float room = last ? 1.0f : 0.95f;
    // One factor for both sides keeps the proportions, and the 1 in the list keeps the window from
    // growing. With no remembered size and 1366x728 usable, the height decides: 728 * 0.95 / 960 =
    // 0.72, which gives 389x691.
    const float fit = std::min({1.0f, usable.w * room / size.x, usable.h * room / size.y});
    size = {static_cast<int>(size.x * fit), static_cast<int>(size.y * fit)};
  }
  return size;
}

void SetIcon(SDL_Window* window, const std::filesystem::path& svg, Log& log) {
  // Read as every data file is: a FIFO or a device in its place would hold the start.
  std::string text;
  // An icon that cannot be read costs a log line, not the start of the game.
  try {
    text = ReadDataFile(svg);
  } catch (const DataError& e) {
    log.Line(fmt::format("window: no icon: {}", e.what()));
    return;
  }
  SDL_Surface* icon = nullptr;
  // SDL reads straight from text without copying it, so text has to live until the file is closed.
  // An empty text gives no file, and icon stays null for the check below.
  if (SDL_RWops* file = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()))) {
    icon = IMG_LoadSizedSVG_RW(file, kIconSide, kIconSide);
    SDL_RWclose(file);
  }
  if (!icon) {
    log.Line(fmt::format("window: no icon from {}: {}", svg.string(), SDL_GetError()));
    return;
  }
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own copy of the icon, so the surface is still ours to free.
  SDL_FreeSurface(icon);
}

}  // namespace

void PrintFirstFrameTime() {
  const auto now = SteadyClock::now().time_since_epoch();
  std::printf(
      "first-frame-ns %lld\n",
      static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  // Flushed at once, so that a process reading through a pipe gets the line without waiting for
  // the buffer to fill.
  std::fflush(stdout);
}

WindowApp::WindowApp(const WindowSetup& setup, Log& log) : log_(log), stateFile_(setup.stateFile) {
  const std::optional<WindowState> last = WindowState::Load(stateFile_, log_);
  const SDL_Point size = InitialSize(last);
  // Set before any change to full screen, so that KeepState has a windowed size to save even if
  // the whole run is spent in full screen.
  windowedSize_ = size;
  window_ = SDL_CreateWindow("Gillmarsh", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                             size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw std::runtime_error(fmt::format("no window: {}", SDL_GetError()));
  SetIcon(window_, setup.icon, log_);
  if (last && last->fullscreen) SetFullscreen(true);
  sdl_ = CreateWindowRenderer(window_);
  if (!sdl_) {
    // Copied before the window is destroyed, since later SDL calls may replace the error text. The
    // destructor does not run when a constructor throws, so the window has to be destroyed here.
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error(fmt::format("no renderer for the window: {}", error));
  }
}

WindowApp::~WindowApp() {
  SDL_DestroyRenderer(sdl_);
  SDL_DestroyWindow(window_);
}

bool WindowApp::fullscreen() const {
  // Asked of SDL each time instead of kept in a flag, so a change that SDL refused is not taken
  // for done.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowApp::SetFullscreen(bool full) {
  // The desktop kind of full screen keeps the display's own resolution. A refusal is only logged,
  // and the window stays as it was.
  if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log_.Line(fmt::format("window: cannot change to {}: {}", full ? "full screen" : "a window",
                          SDL_GetError()));
  }
}

void WindowApp::KeepState() const {
  if (stateFile_.empty()) return;
  // Saves the windowed size even in full screen, next to the full-screen flag, so the next run can
  // open full screen and still go back to the right window.
  WindowState{windowedSize_.x, windowedSize_.y, fullscreen()}.Save(stateFile_, log_);
}

void WindowApp::Screenshot(Renderer& renderer) {
  const std::filesystem::path folder = PicturesFolder(&std::getenv);
  std::error_code ec;
  // The comma runs create_directories first and then tests ec. A folder that exists already is no
  // error, and with an empty path nothing is created.
  if (folder.empty() || (std::filesystem::create_directories(folder, ec), ec)) {
    log_.Warning(fmt::format("screenshot: no Pictures folder to save in ({})",
                             folder.empty() ? "no home folder" : ec.message()));
    return;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::filesystem::path file = UniqueScreenshotPath(folder, local);
  try {
    // Drawn anew, because SDL does not promise what the back buffer holds after a present. A
    // failure to draw or save ends as a warning and the game goes on.
    renderer.Draw(renderer.FitOutput());
    renderer.SavePng(renderer.FitOutput(), file);
    std::printf("screenshot: %s\n", file.string().c_str());
    std::fflush(stdout);
  } catch (const std::exception& e) {
    log_.Warning(e.what());
  }
}

Vec2 WindowApp::ToScreen(Vec2 windowPoint, const Renderer& renderer) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(sdl_, &ow, &oh);
  // Events count in window points, the renderer in pixels, and on a high-DPI display these differ.
  // A 540x960 window with 1080x1920 of output has the ratio 2, so the point (100, 200) becomes the
  // pixel (200, 400). A side of 0 takes the ratio 1 instead of dividing by zero.
  const Vec2 ratio(ww > 0 ? static_cast<float>(ow) / ww : 1,
                   wh > 0 ? static_cast<float>(oh) / wh : 1);
  const Viewport viewport = renderer.FitOutput();
  // A point on the letterbox bars is moved to the nearest edge of the game's screen, so a drag
  // that leaves the picture goes on along its border.
  return glm::clamp(viewport.ToScreen(windowPoint * ratio), Vec2(0), viewport.screen);
}

void WindowApp::Touch(std::int64_t sdlFinger, int phase, Vec2 point, Engine& engine) {
  auto it = fingers_.find(sdlFinger);
  if (phase == kDown) {
    // A second press of a finger already down would begin the same touch twice, so it is dropped.
    if (it != fingers_.end()) return;
    int id = 0;
    // Takes the smallest id not in use: with 0 and 1 down, lifting 0 makes the next finger 0
    // again, not 2.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& f) { return f.second == id; })) {
      ++id;
    }
    fingers_.emplace(sdlFinger, id);
    // Remembered for LiftAll, which has no event to take a position from. The entry outlives the
    // touch and is overwritten when the id is used again.
    lastPositions_[id] = point;
    engine.input().Feed(id, TouchPhase::kBegan, point);
    return;
  }
  // Moves and ends of a finger that is not down are dropped, such as the real release that arrives
  // after LiftAll has already ended the touch.
  if (it == fingers_.end()) return;
  const int id = it->second;
  lastPositions_[id] = point;
  if (phase == kMove) {
    engine.input().Feed(id, TouchPhase::kMoved, point);
    return;
  }
  engine.input().Feed(id, TouchPhase::kEnded, point);
  // Only now does the id become free for another finger.
  fingers_.erase(it);
}

void WindowApp::LiftAll(Engine& engine) {
  for (const auto& [sdlFinger, id] : fingers_) {
    engine.input().Feed(id, TouchPhase::kEnded, lastPositions_[id]);
  }
  fingers_.clear();
}

void WindowApp::PauseChanged(bool wasPaused, Engine& engine) {
  // Acts only when the pause as a whole changes. A window that loses focus and is then minimised
  // pauses once, and it resumes only when both are undone.
  if (paused() == wasPaused) return;
  if (paused()) {
    LiftAll(engine);
    engine.controls().ReleaseAll();
  }
  // Game time stands still while paused: the first frame after starts from the moment of return.
  if (!paused()) last_ = SteadyClock::now();
  engine.audio().SetDevicePaused(paused());
}

void WindowApp::Handle(const SDL_Event& e, Engine& engine, Renderer& renderer) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT: {
      // Taken before the flags change below, so that PauseChanged can compare the two states.
      const bool wasPaused = paused();
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised_ = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // In full screen the new size is the display's; storing it would lose the size to return
          // to.
          if (!fullscreen()) windowedSize_ = {e.window.data1, e.window.data2};
          break;
        default:
          break;
      }
      PauseChanged(wasPaused, engine);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // Only the first press toggles, so holding the key does not flip the window back and forth.
      // Repeats and the release go on to the engine's controls like other keys.
      if (down && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
        SetFullscreen(!fullscreen());
        KeepState();
      } else if (down && !e.key.repeat && e.key.keysym.sym == SDLK_F12) {
        Screenshot(renderer);
      } else {
        engine.controls().Key(e.key.keysym.sym, e.key.keysym.mod, down, e.key.repeat != 0);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      controllers_.Add(e.cdevice.which, log_);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      controllers_.Remove(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      engine.controls().PadButton(static_cast<SDL_GameControllerButton>(e.cbutton.button),
                                  e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // SDL's range is -32768 to 32767, so full deflection gives 1 on one side and a hair beyond
      // -1 on the other.
      engine.controls().PadAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis),
                                static_cast<float>(e.caxis.value) / SDL_JOYSTICK_AXIS_MAX);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as mouse events; they are taken from the finger events.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Touch(kMouseFinger, e.type == SDL_MOUSEBUTTONDOWN ? kDown : kUp,
            ToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, renderer),
            engine);
      break;
    case SDL_MOUSEMOTION:
      // Mouse moves count only while the left button is held; hovering is no touch.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
      Touch(kMouseFinger, kMove,
            ToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, renderer),
            engine);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      // SDL gives finger positions as fractions of the window, while ToScreen takes window points:
      // 0.5 across a window 540 wide is 270.
      const Vec2 at(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
      const int phase = e.type == SDL_FINGERDOWN ? kDown : e.type == SDL_FINGERUP ? kUp : kMove;
      Touch(e.tfinger.fingerId, phase, ToScreen(at, renderer), engine);
      break;
    }
    default:
      break;
  }
}

void WindowApp::LogRenderer(int refresh) const {
  SDL_RendererInfo info;
  SDL_GetRendererInfo(sdl_, &info);
  log_.Line(fmt::format("window: {} renderer{}{}", info.name,
                        (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "",
                        refresh > 0 ? fmt::format(", {} Hz display", refresh) : ""));
}

// Makes its own fonts and renderer for this run and leaves the members alone, so it needs neither
// Begin nor Finish.
int WindowApp::Autoplay(Engine& engine, const AutoplayOptions& options, FrameLog* frameLog) {
  std::unique_ptr<FontService> fonts = FontService::Create(engine.log());
  Renderer renderer(engine, sdl_, fonts.get());
  SDL_RenderSetVSync(sdl_, 0);
  LogRenderer(0);
  // A copy, because the caller's options are const and the frame callback has to be set.
  AutoplayOptions play = options;
  const auto draw = [&] { renderer.Draw(renderer.FitOutput()); };
  play.frame = [&](float dt) {
    // The window stays responsive; closing it ends the run. The player's own fingers are the
    // only ones.
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) engine.platform().quitRequested = true;
    }
    if (frameLog) {
      frameLog->Frame(engine, dt, draw);
    } else {
      engine.Frame(dt);
      draw();
    }
    SDL_RenderPresent(sdl_);
  };
  return RunAutoplay(engine, play, [&](const std::filesystem::path& file) {
    // The picture is drawn again right before it is saved, as the last one has already been
    // presented.
    draw();
    renderer.SavePng(renderer.FitOutput(), file);
  });
}

void WindowApp::Begin(Engine& engine, const WindowOptions& /*options*/) {
  fonts_ = FontService::Create(engine.log());
  renderer_ = std::make_unique<Renderer>(engine, sdl_, fonts_.get());
  // On a desktop, links open in the browser; in a page, in a new tab.
  engine.platform().openUrl = [&engine](std::string_view url) {
    return OpenInBrowser(url, engine.platform().linkHosts, engine.log());
  };
  SDL_DisplayMode mode;
  // A rate of 0 means SDL does not know it; 60 then stands in, so that the division below is
  // sound.
  const int refresh = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0
                          ? mode.refresh_rate
                          : 60;
  period_ = std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(1.0 / refresh));
  LogRenderer(refresh);
  // Starting the clocks together here keeps the time spent on loading fonts and making the
  // renderer out of the first step and out of quitAfter.
  start_ = last_ = firstShown_ = SteadyClock::now();
}

void WindowApp::TakeInput(Engine& engine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, engine, *renderer_);
}

bool WindowApp::Frame(Engine& engine, const WindowOptions& options) {
  Renderer& renderer = *renderer_;
  TakeInput(engine);
  const auto frameStart = SteadyClock::now();
  // Checked after the events are taken, so closing the window ends the run without another step.
  const bool lastFrame = quit_ || engine.platform().quitRequested ||
                         (options.quitAfter && Seconds(frameStart - start_) >= *options.quitAfter);
  if (lastFrame) return false;
  if (paused()) {
    // Game time stands still; the next frame starts from the moment of return.
    last_ = frameStart;
    return true;
  }
  const auto dt = static_cast<float>(Seconds(frameStart - last_));
  last_ = frameStart;
  auto draw = [&] {
    const auto drawStart = SteadyClock::now();
    renderer.Draw(renderer.FitOutput());
    // Counts drawing alone: the present, which may wait for vertical sync, stays outside. Finish
    // turns the sum into a mean per frame.
    drawSeconds_ += Seconds(SteadyClock::now() - drawStart);
  };
  if (options.frameLog) {
    options.frameLog->Frame(engine, dt, draw);
  } else {
    engine.Frame(dt);
    draw();
  }
  SDL_RenderPresent(sdl_);
  if (++drawn_ == 1) {
    firstShown_ = SteadyClock::now();
    // Looking for controllers costs a few milliseconds: not before the first frame shows.
    controllers_.Start(log_);
  }
  if (drawn_ == 1 && options.firstFrameExit) {
    PrintFirstFrameTime();
    return false;
  }
  return true;
}

void WindowApp::SetHidden(bool hidden, Engine& engine) {
  const bool wasPaused = paused();
  hidden_ = hidden;
  PauseChanged(wasPaused, engine);
}

int WindowApp::Finish(Engine& /*engine*/, const WindowOptions& options) {
  Renderer& renderer = *renderer_;
  if (!options.screenshot.empty()) {
    const Viewport viewport = renderer.FitOutput();
    renderer.Draw(viewport);
    const SDL_Point size = renderer.SavePng(viewport, options.screenshot);
    std::printf("screenshot: %s (%dx%d)\n", options.screenshot.string().c_str(), size.x, size.y);
  }
  const double shown = Seconds(SteadyClock::now() - firstShown_);
  // The rate counts the gaps between frames, one fewer than the frames: 121 frames over 2 seconds
  // are 60 fps. With fewer than two frames it is reported as 0.
  log_.Line(fmt::format("window: {} frames, {:.1f} fps after the first, drawing {:.2f} ms a frame",
                        drawn_, drawn_ > 1 && shown > 0 ? (drawn_ - 1) / shown : 0.0,
                        drawn_ > 0 ? drawSeconds_ * 1000 / drawn_ : 0.0));
  KeepState();
  return 0;
}

int WindowApp::Run(Engine& engine, const WindowOptions& options) {
  Begin(engine, options);
  for (;;) {
    const auto frameStart = SteadyClock::now();
    if (!Frame(engine, options)) break;
    if (paused()) {
      // With a null event SDL only waits and leaves the event queued for the next TakeInput. The
      // limit of 100 ms lets Frame go on checking quitAfter and the game's own wish to quit while
      // paused.
      SDL_WaitEventTimeout(nullptr, 100);
      last_ = SteadyClock::now();
      continue;
    }
    // Without a real vertical sync the loop keeps to the display's rate itself.
    const auto spent = SteadyClock::now() - frameStart;
    // A present that waited for the display uses up most of the period. At 60 Hz the limit is 12.5
    // of 16.7 ms: a frame done in 4 ms sleeps out the rest, one that took 16 ms goes straight on.
    if (spent < period_ * 3 / 4) std::this_thread::sleep_until(frameStart + period_);
  }
  return Finish(engine, options);
}

}  // namespace gm
