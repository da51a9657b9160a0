#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/offscreen.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"
#include "engine/text/font_service.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/MyConstant.h"
#include "game/levels/GamePlayScript.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/register_game_types.h"
#include "game/rig/DayCauScript.h"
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
  PlayedLevel(int level, const fs::path& save) : out_(nullptr) {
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
    // A long line and a big hook: long casts and full hooks.
    store.SetInt(MyConstant::keyIndexLength, 12);
    store.SetInt(MyConstant::keyIndexHockSize, 40);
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

  // The hook on its way down or up, or its catch flying to the basket; no result panel yet.
  bool InCast() const { return Rig() != TypeAction::Nghi || Landing(); }
  bool Landing() const {
    for (GameObject* f : engine_->world().FindAllWithTag("fish")) {
      auto* fish = f->GetComponent<CFishScript>();
      if (fish && fish->fishAction == EnumFishAction::NhayVaoGio) return true;
    }
    return false;
  }

 private:
  std::ostream out_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<AutoPlayer> player_;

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

// Drawing time of the frames of a cast, software renderer at 540x960. The scene's first
// frames (its pictures rasterised) are drawn before timing starts.
void BM_PlayCastDrawSoftware(benchmark::State& state) {
  TempFolder save;
  PlayedLevel level(static_cast<int>(state.range(0)), save.path());
  auto fonts = FontService::Create(level.engine().log());
  OffscreenTarget target(level.engine(), fonts.get());
  for (int i = 0; i < 120; ++i) {
    level.Step();
    target.Draw();
  }
  std::vector<double> all;
  std::vector<double> landing;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    for (int guard = 0; guard < 100000; ++guard) {
      level.Step();
      const auto start = Clock::now();
      target.Draw();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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
    ->Iterations(1800)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gm
