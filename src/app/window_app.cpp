#include "app/window_app.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <thread>

#include "app/frame_log.h"
#include "engine/engine.h"
#include "engine/platform/browser.h"
#include "engine/render/renderer.h"
#include "engine/text/font_service.h"
#include "engine/ui/back_button.h"

namespace gm {

namespace {

constexpr std::int64_t kMouseFinger = -1;
enum Phase { kDown, kMove, kUp };

using SteadyClock = std::chrono::steady_clock;

double Seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

// The initial window: the logical screen, shrunk to fit the desktop.
SDL_Point InitialSize() {
  SDL_Point size{540, 960};
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    const float fit = std::min({1.0f, usable.w * 0.95f / size.x, usable.h * 0.95f / size.y});
    size = {static_cast<int>(size.x * fit), static_cast<int>(size.y * fit)};
  }
  return size;
}

}  // namespace

void PrintFirstFrameTime() {
  const auto now = SteadyClock::now().time_since_epoch();
  std::printf(
      "first-frame-ns %lld\n",
      static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  std::fflush(stdout);
}

WindowApp::WindowApp() {
  const SDL_Point size = InitialSize();
  window_ = SDL_CreateWindow("Gillmarsh", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                             size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw std::runtime_error(fmt::format("no window: {}", SDL_GetError()));
  sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, 0);
  if (!sdl_) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error(fmt::format("no renderer for the window: {}", error));
  }
}

WindowApp::~WindowApp() {
  SDL_DestroyRenderer(sdl_);
  SDL_DestroyWindow(window_);
}

Vec2 WindowApp::ToScreen(Vec2 windowPoint, const Renderer& renderer) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(sdl_, &ow, &oh);
  const Vec2 ratio(ww > 0 ? static_cast<float>(ow) / ww : 1,
                   wh > 0 ? static_cast<float>(oh) / wh : 1);
  const Viewport viewport = renderer.FitOutput();
  return glm::clamp(viewport.ToScreen(windowPoint * ratio), Vec2(0), viewport.screen);
}

void WindowApp::Touch(std::int64_t sdlFinger, int phase, Vec2 point, Engine& engine) {
  auto it = fingers_.find(sdlFinger);
  if (phase == kDown) {
    if (it != fingers_.end()) return;
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& f) { return f.second == id; })) {
      ++id;
    }
    fingers_.emplace(sdlFinger, id);
    lastPositions_[id] = point;
    engine.input().Feed(id, TouchPhase::kBegan, point);
    return;
  }
  if (it == fingers_.end()) return;
  const int id = it->second;
  lastPositions_[id] = point;
  if (phase == kMove) {
    engine.input().Feed(id, TouchPhase::kMoved, point);
    return;
  }
  engine.input().Feed(id, TouchPhase::kEnded, point);
  fingers_.erase(it);
}

void WindowApp::LiftAll(Engine& engine) {
  for (const auto& [sdlFinger, id] : fingers_) {
    engine.input().Feed(id, TouchPhase::kEnded, lastPositions_[id]);
  }
  fingers_.clear();
}

void WindowApp::PauseChanged(bool wasPaused, Engine& engine) {
  if (paused() == wasPaused) return;
  if (paused()) LiftAll(engine);
  // Game time stands still while paused: the first frame after starts from the moment of return.
  if (!paused()) last_ = SteadyClock::now();
  engine.audio().SetDevicePaused(paused());
}

void WindowApp::Handle(const SDL_Event& e, Engine& engine, Renderer& renderer,
                       const WindowOptions& options) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT: {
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
        default:
          break;
      }
      PauseChanged(wasPaused, engine);
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        BackButton::Press(engine.world());
      } else if (e.key.keysym.sym == SDLK_F11) {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      } else if (e.key.keysym.sym == SDLK_F12) {
        const auto file = options.screenshotDir / fmt::format("screenshot-{}.png", ++shots_);
        renderer.Draw(renderer.FitOutput());
        renderer.SavePng(renderer.FitOutput(), file);
        std::printf("screenshot: %s\n", file.string().c_str());
      }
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
      const Vec2 at(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
      const int phase = e.type == SDL_FINGERDOWN ? kDown : e.type == SDL_FINGERUP ? kUp : kMove;
      Touch(e.tfinger.fingerId, phase, ToScreen(at, renderer), engine);
      break;
    }
    default:
      break;
  }
}

void WindowApp::Begin(Engine& engine, const WindowOptions& /*options*/) {
  fonts_ = FontService::Create(engine.log());
  renderer_ = std::make_unique<Renderer>(engine, sdl_, fonts_.get());
  // On a desktop, links open in the browser; in a page, in a new tab.
  engine.platform().openUrl = [&engine](std::string_view url) {
    return OpenInBrowser(url, engine.log());
  };
  SDL_DisplayMode mode;
  const int refresh = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0
                          ? mode.refresh_rate
                          : 60;
  period_ = std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(1.0 / refresh));

  SDL_RendererInfo info;
  SDL_GetRendererInfo(sdl_, &info);
  std::printf("window: %s renderer%s, %d Hz display\n", info.name,
              (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "", refresh);
  start_ = last_ = firstShown_ = SteadyClock::now();
}

void WindowApp::TakeInput(Engine& engine, const WindowOptions& options) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, engine, *renderer_, options);
}

bool WindowApp::Frame(Engine& engine, const WindowOptions& options) {
  Renderer& renderer = *renderer_;
  TakeInput(engine, options);
  const auto frameStart = SteadyClock::now();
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
    drawSeconds_ += Seconds(SteadyClock::now() - drawStart);
  };
  if (options.frameLog) {
    options.frameLog->Frame(engine, dt, draw);
  } else {
    engine.Frame(dt);
    draw();
  }
  SDL_RenderPresent(sdl_);
  if (++drawn_ == 1) firstShown_ = SteadyClock::now();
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
  std::printf("window: %ld frames, %.1f fps after the first, drawing %.2f ms a frame\n", drawn_,
              drawn_ > 1 && shown > 0 ? (drawn_ - 1) / shown : 0.0,
              drawn_ > 0 ? drawSeconds_ * 1000 / drawn_ : 0.0);
  return 0;
}

int WindowApp::Run(Engine& engine, const WindowOptions& options) {
  Begin(engine, options);
  for (;;) {
    const auto frameStart = SteadyClock::now();
    if (!Frame(engine, options)) break;
    if (paused()) {
      SDL_WaitEventTimeout(nullptr, 100);
      last_ = SteadyClock::now();
      continue;
    }
    // Without a real vertical sync the loop keeps to the display's rate itself.
    const auto spent = SteadyClock::now() - frameStart;
    if (spent < period_ * 3 / 4) std::this_thread::sleep_until(frameStart + period_);
  }
  return Finish(engine, options);
}

}  // namespace gm
