#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/render/draw_quad.h"
#include "engine/render/offscreen.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/store/store.h"
#include "engine/text/font_service.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/MyConstant.h"
#include "game/levels/GamePlayScript.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/register_game_types.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "game/sealife/CFishScript.h"

namespace gm {
namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "gm-render-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// One frame of the demo scene drawn by the software renderer at 540x960, after the first
// frame has rasterised its sprites and texts. Game time moves between frames (not timed).
void BM_DrawDemoSoftware(benchmark::State& state) {
  TempFolder save;
  EngineConfig config;
  config.dataDir = fs::path(GM_SOURCE_DIR) / "data";
  config.storeFile = save.path() / "save.db";
  config.seed = 1;
  Engine engine(config);
  engine.log().SetEcho(false);
  RegisterGameTypes(engine.types());
  engine.LoadSceneNow("demo");
  auto fonts = FontService::Create(engine.log());
  OffscreenTarget target(engine, fonts.get());
  engine.Frame(1.0f / 60);
  target.Draw();
  for (auto _ : state) {
    state.PauseTiming();
    engine.Frame(1.0f / 60);
    state.ResumeTiming();
    target.Draw();
  }
  state.counters["pictures"] = target.renderer().picturesDrawn();
}
BENCHMARK(BM_DrawDemoSoftware)->Unit(benchmark::kMillisecond);

// The play scene at a level, played by the autoplayer (it steers the hook to fish, collects,
// buys upgrades and casts again) with every frame drawn. The level never ends: its clock is
// topped up, so every cast is one of that level with its sea full.
class PlayedLevel {
 public:
  PlayedLevel(int level, int hookSize, const fs::path& save) : out_(nullptr), hookSize_(hookSize) {
    EngineConfig config;
    config.dataDir = fs::path(GM_SOURCE_DIR) / "data";
    config.storeFile = save / "save.db";
    config.seed = 5;
    engine_ = std::make_unique<Engine>(config);
    engine_->log().SetEcho(false);
    RegisterGameTypes(engine_->types());
    KeyValueStore& store = engine_->store();
    store.SetInt(MyConstant::keyNumberLevel, 30);
    store.SetInt(MyConstant::keyLevelMax, level);
    store.SetInt(MyConstant::keyLevelNow, level);
    // A long line: long casts through every depth.
    store.SetInt(MyConstant::keyIndexLength, 12);
    store.SetInt(MyConstant::keyIndexHockSize, hookSize);
    store.SetInt(MyConstant::keyCoin, 1000);
    engine_->LoadSceneNow("test");
    player_ = std::make_unique<AutoPlayer>(*engine_, out_);
  }
  Engine& engine() { return *engine_; }

  void Step() {
    if (auto* play = engine_->world().FindObjectOfType<GamePlayScript>()) {
      play->timePlay = std::max(play->timePlay, 30.0f);
      play->scoreMax = std::max(play->scoreMax, 1000000);
    }
    player_->Think();
    engine_->Frame(1.0f / 60);
  }

  // The same step with the hook kept at its size (the autoplayer would buy it bigger).
  void StepKeepingTheHook() {
    KeyValueStore& store = engine_->store();
    if (store.GetInt(MyConstant::keyIndexHockSize) != hookSize_) {
      store.SetInt(MyConstant::keyIndexHockSize, hookSize_);
    }
    Step();
  }

  // Everything the HUD can show during a cast, shown at once: the top bar, the catch count and
  // line length, the fish strip with every slot filled, and the steering tip.
  void ShowEveryHudPanel() {
    for (const char* path :
         {"Canvas/TopBar", "Canvas/BgPlay", "Canvas/BgPlay/FishCount", "Canvas/BgPlay/ImageLength",
          "Canvas/GrFishAble", "Canvas/BgTutorial"}) {
      if (GameObject* o = engine_->world().FindPath(path)) o->SetActive(true);
    }
    for (int k = 1; k <= 10; ++k) {
      const std::string able = "Canvas/GrFishAble/Able" + std::to_string(k);
      if (GameObject* o = engine_->world().FindPath(able)) o->SetActive(true);
    }
  }

  // The hook on its way down or up, or its catch flying to the basket; no result panel yet.
  bool InCast() const { return Rig() != TypeAction::Nghi || Landing(); }
  bool Landing() const {
    for (GameObject* f : engine_->world().FindAllWithTag("fish")) {
      auto* fish = f->GetComponent<CFishScript>();
      if (fish && fish->fishAction == EnumFishAction::NhayVaoGio) return true;
    }
    return false;
  }
  bool HookFull() const {
    auto* hook = engine_->world().FindObjectOfType<LuoiCauScript>();
    return hook && hook->CheckNumberFishFull();
  }

 private:
  std::ostream out_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<AutoPlayer> player_;
  int hookSize_;

  TypeAction Rig() const {
    GameObject* line = engine_->world().Find("dayCau");
    auto* script = line ? line->GetComponent<DayCauScript>() : nullptr;
    return script ? script->typeAction : TypeAction::Nghi;
  }
};

// Median, 99th percentile, worst, and the share of frames over 8 ms, in milliseconds.
void ReportFrames(benchmark::State& state, std::vector<double> ms, const std::string& prefix) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  const auto at = [&ms](double q) {
    return ms[std::min(ms.size() - 1,
                       static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
  };
  state.counters[prefix + "p50_ms"] = at(0.5);
  state.counters[prefix + "p99_ms"] = at(0.99);
  state.counters[prefix + "max_ms"] = ms.back();
  const auto over = std::count_if(ms.begin(), ms.end(), [](double v) { return v > 8.0; });
  state.counters[prefix + "over8ms_pct"] =
      100.0 * static_cast<double>(over) / static_cast<double>(ms.size());
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Drawing time of the frames of a cast, software renderer at 540x960, with the HUD as the
// game shows it. The scene's first frames (its pictures rasterised) are drawn before timing
// starts.
void BM_PlayCastDrawSoftware(benchmark::State& state) {
  TempFolder save;
  PlayedLevel level(static_cast<int>(state.range(0)), 40, save.path());
  auto fonts = FontService::Create(level.engine().log());
  OffscreenTarget target(level.engine(), fonts.get());
  for (int i = 0; i < 120; ++i) {
    level.Step();
    target.Draw();
  }
  std::vector<double> all;
  std::vector<double> landing;
  for (auto _ : state) {
    for (int guard = 0; guard < 100000; ++guard) {
      level.Step();
      const auto start = Clock::now();
      target.Draw();
      const double ms = MsSince(start);
      if (!level.InCast()) continue;
      state.SetIterationTime(ms / 1000);
      all.push_back(ms);
      if (level.Landing()) landing.push_back(ms);
      break;
    }
  }
  ReportFrames(state, all, "");
  ReportFrames(state, landing, "landing_");
  state.counters["pictures"] = target.renderer().picturesDrawn();
}
BENCHMARK(BM_PlayCastDrawSoftware)
    ->Arg(5)
    ->Arg(25)
    ->Iterations(1800)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The play scene's heaviest frames: level 25, the catch of a full hook flying to the basket,
// every panel of the HUD shown. Each iteration is one such frame.
template <typename Target>
void TimeHeaviestFrames(benchmark::State& state, PlayedLevel& level, Target& target) {
  for (int i = 0; i < 120; ++i) {
    level.StepKeepingTheHook();
    level.ShowEveryHudPanel();
    target.Draw();
  }
  std::vector<double> ms;
  std::vector<double> present;
  for (auto _ : state) {
    bool found = false;
    for (int guard = 0; guard < 100000 && !found; ++guard) {
      level.StepKeepingTheHook();
      level.ShowEveryHudPanel();
      const auto start = Clock::now();
      target.Draw();
      const double frame = MsSince(start);
      if (!level.Landing() || !level.HookFull()) continue;
      found = true;
      state.SetIterationTime(frame / 1000);
      ms.push_back(frame);
      if constexpr (requires { target.presentMs(); }) present.push_back(target.presentMs());
    }
    if (!found) {
      state.SkipWithError("the autoplayer no longer fills the hook");
      return;
    }
  }
  ReportFrames(state, ms, "");
  ReportFrames(state, present, "present_");
}

// A hook of 7 fish: the autoplayer fills it on every cast at level 25.
constexpr int kFullHookIndex = 4;

void BM_HeaviestPlayFrameSoftware(benchmark::State& state) {
  TempFolder save;
  PlayedLevel level(25, kFullHookIndex, save.path());
  auto fonts = FontService::Create(level.engine().log());
  OffscreenTarget target(level.engine(), fonts.get());
  TimeHeaviestFrames(state, level, target);
  state.counters["pictures"] = target.renderer().picturesDrawn();
}
BENCHMARK(BM_HeaviestPlayFrameSoftware)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A 540x960 window's accelerated renderer, or SDL's software renderer drawing into the window's
// surface, without waiting for vsync: a frame is its drawing and its present.
class WindowTarget {
 public:
  WindowTarget(Engine& engine, FontService* fonts, bool software) {
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    const Vec2 size = engine.platform().screenSize;
    window_ = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               static_cast<int>(size.x), static_cast<int>(size.y), 0);
    if (window_) {
      sdl_ = SDL_CreateRenderer(window_, -1,
                                software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    }
    if (!sdl_) return;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_, &info);
    name_ = info.name;
    renderer_ = std::make_unique<Renderer>(engine, sdl_, fonts);
    viewport_ = renderer_->FitOutput();
  }
  ~WindowTarget() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  WindowTarget(const WindowTarget&) = delete;
  WindowTarget& operator=(const WindowTarget&) = delete;

  bool ready() const { return renderer_ != nullptr; }
  const std::string& name() const { return name_; }
  void Draw() {
    renderer_->Draw(viewport_);
    const auto presented = Clock::now();
    SDL_RenderPresent(sdl_);
    presentMs_ = MsSince(presented);
  }
  // Of the last frame: the part spent presenting (where the GL driver draws what it was sent).
  double presentMs() const { return presentMs_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  Viewport viewport_;
  std::string name_;
  double presentMs_ = 0;
};

// The same frames in a window (needs a display: under Xvfb GL is itself a software
// rasteriser): range(0) 0 through the accelerated renderer, 1 through SDL's software renderer
// into the window's surface, as the game draws where GL has no GPU.
void BM_HeaviestPlayFrameWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display: run under xvfb-run");
    return;
  }
  TempFolder save;
  PlayedLevel level(25, kFullHookIndex, save.path());
  auto fonts = FontService::Create(level.engine().log());
  WindowTarget target(level.engine(), fonts.get(), state.range(0) == 1);
  if (!target.ready()) {
    state.SkipWithError("no such renderer for a window");
    return;
  }
  state.SetLabel(target.name());
  TimeHeaviestFrames(state, level, target);
}
BENCHMARK(BM_HeaviestPlayFrameWindow)
    ->ArgName("software")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A full-screen picture (the shallow sea, 540 x 960) turned 5 degrees about its middle, drawn by
// the software renderer: range(0) 0 through SDL's triangles, 1 turned into a scratch texture and
// copied. The upright copy of the same picture is the yardstick.
void BM_TurnedFullScreenPicture(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  Log log;
  log.SetEcho(false);
  {
    TextureCache cache(sdl, log);
    Sprite sea;
    sea.name = "sea_shallow";
    std::ifstream in(fs::path(GM_SOURCE_DIR) / "data" / "art" / "sea_shallow.svg");
    sea.svg.assign(std::istreambuf_iterator<char>(in), {});
    const PixelRect clip{0, 0, 540, 960};
    const float a = state.range(0) == 2 ? 0.0f : 5.0f * 3.14159265f / 180;
    const auto at = [a](float x, float y) {
      return SDL_FPoint{270 + x * std::cos(a) - y * std::sin(a),
                        480 + x * std::sin(a) + y * std::cos(a)};
    };
    const Quad quad{at(-270, 480), at(270, 480), at(270, -480), at(-270, -480)};
    const auto placed = PlacePicture(quad, {}, kWhite, clip, MaxWhole(clip, cache.maxSide()));
    for (int i = 0; i < 4; ++i) {
      cache.Want(sea, placed->look);
      cache.StartRasterising();
      cache.FinishRasterising();
      cache.EndFrame();
    }
    const PictureTexture found = cache.Find(sea, placed->look);
    for (auto _ : state) {
      SDL_RenderClear(sdl);
      if (state.range(0) == 0) {
        DrawByTriangles(sdl, *placed, found, clip);
      } else {
        DrawPicture(sdl, cache, *placed, found, clip);
      }
      SDL_RenderFlush(sdl);
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  state.SetLabel(state.range(0) == 0 ? "triangles" : state.range(0) == 1 ? "turned" : "upright");
}
BENCHMARK(BM_TurnedFullScreenPicture)
    ->ArgName("way")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gm
