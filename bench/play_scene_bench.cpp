// The play scene at level 5 during a cast, every fish slot released: the frame's logic and
// physics, and its drawing with the software renderer, measured apart; and the peak memory of
// a windowed run (needs a display, e.g. under xvfb-run).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/render/offscreen.h"
#include "engine/store/store.h"
#include "engine/text/font_service.h"
#include "game/core/MyConstant.h"
#include "game/menus/front/MenuPlayFishAble.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/register_game_types.h"
#include "game/rig/DayCauScript.h"

namespace gm {
namespace {

namespace fs = std::filesystem;

struct PlayScene {
  fs::path save;
  std::unique_ptr<Engine> engine;

  PlayScene() {
    std::string pattern = (fs::temp_directory_path() / "gm-play-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    save = pattern;
    EngineConfig config;
    config.dataDir = fs::path(GM_SOURCE_DIR) / "data";
    config.storeFile = save / "save.db";
    config.seed = 5;
    engine = std::make_unique<Engine>(config);
    engine->log().SetEcho(false);
    RegisterGameTypes(engine->types());
    KeyValueStore& store = engine->store();
    store.SetInt(MyConstant::keyNumberLevel, 30);
    store.SetInt(MyConstant::keyLevelMax, 5);
    store.SetInt(MyConstant::keyLevelNow, 5);
    // A long line and a big hook keep each cast going for a while.
    store.SetInt(MyConstant::keyIndexLength, 12);
    store.SetInt(MyConstant::keyIndexHockSize, 40);
    engine->LoadSceneNow("test");
    Run(30);
    if (auto* start = engine->world().FindObjectOfType<MenuPlayFishAble>()) start->clickStartGame();
    // Every slot of level 5 has released its fish by then.
    Run(60 * 40);
  }
  ~PlayScene() {
    engine.reset();
    fs::remove_all(save);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      KeepCasting();
      engine->Frame(1.0f / 60);
    }
  }
  // Starts a new cast whenever the rig is idle, so every measured frame is inside one.
  void KeepCasting() {
    GameObject* line = engine->world().Find("dayCau");
    auto* menu = engine->world().FindObjectOfType<CMenuPlayScript>();
    if (!line || !menu) return;
    if (line->GetComponent<DayCauScript>()->typeAction == TypeAction::Nghi) menu->clickRestart();
  }
};

void BM_PlayLevel5CastLogicAndPhysics(benchmark::State& state) {
  PlayScene scene;
  for (auto _ : state) {
    state.PauseTiming();
    scene.KeepCasting();
    state.ResumeTiming();
    scene.engine->Frame(1.0f / 60);
  }
  state.counters["objects"] = static_cast<double>(scene.engine->world().objectCount());
}
BENCHMARK(BM_PlayLevel5CastLogicAndPhysics)->Unit(benchmark::kMicrosecond);

void BM_PlayLevel5CastDrawing(benchmark::State& state) {
  PlayScene scene;
  auto fonts = FontService::Create(scene.engine->log());
  OffscreenTarget target(*scene.engine, fonts.get());
  target.Draw();
  for (auto _ : state) {
    state.PauseTiming();
    scene.Run(1);
    state.ResumeTiming();
    target.Draw();
  }
  state.counters["pictures"] = target.renderer().picturesDrawn();
}
BENCHMARK(BM_PlayLevel5CastDrawing)->Unit(benchmark::kMillisecond);

// Peak resident memory of the game in a real window for 10 s of the play scene.
void BM_WindowedPeakMemory(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display: run under xvfb-run");
    return;
  }
  const fs::path binary = fs::read_symlink("/proc/self/exe").parent_path() / "gillmarsh";
  for (auto _ : state) {
    char dir[] = "/tmp/gm-peak-XXXXXX";
    if (!mkdtemp(dir)) throw std::runtime_error("mkdtemp failed");
    const pid_t pid = fork();
    if (pid == 0) {
      execl(binary.c_str(), binary.c_str(), "--scene", "test", "--quit-after", "10", "--save-dir",
            dir, static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    fs::remove_all(dir);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the windowed run failed");
      return;
    }
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }
}
BENCHMARK(BM_WindowedPeakMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace gm
