// The play scene while it is played: the frame's logic and physics, and its drawing with the
// software renderer, measured apart and only on frames of a cast under way while the level
// clock runs and the level's sea is full: level 5 once every slot has released its fish, level
// 25 at its peak (its last ten seconds, 80 to 90 s in, pickups and bombs in the water); the
// same frames with the sea filled to more fish; and the peak memory of a windowed run (needs a
// display, e.g. under xvfb-run).
//
// Each frame is timed twice: on the wall clock (what a player waits, including the moments the
// machine gives the core to another process) and on the thread's CPU clock (what the frame
// costs). On a shared machine the two part at the 99th percentile.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/offscreen.h"
#include "engine/store/store.h"
#include "engine/text/font_service.h"
#include "game/core/CGameManager.h"
#include "game/core/MyConstant.h"
#include "game/levels/CAddFishLevel.h"
#include "game/levels/GamePlayScript.h"
#include "game/menus/front/MenuPlayFishAble.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/register_game_types.h"
#include "game/rig/DayCauScript.h"

namespace gm {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Which frames of a level are timed: while its clock shows between these (seconds left).
struct Window {
  float fromSecondsLeft;
  float toSecondsLeft;
};
// Level 5 (60 s): its slots have all released their fish 20 s in.
constexpr Window kLevel5Full = {40, 0};
// Level 25 (90 s): its peak population, the last ten seconds.
constexpr Window kLevel25Peak = {10, 0};

struct FrameTime {
  double wall = 0;
  double cpu = 0;
};

// A level played by someone who keeps fishing: each result is collected and the next cast
// starts from the upgrade panel, until the level clock runs out; then the level starts again,
// so that there is always play to measure. `Spawner` is the level's spawn script.
template <class Spawner>
class PlayLevel {
 public:
  // `fish`: the sea is kept at this many fish (the level's own plus more of its kinds); 0
  // leaves the level's own.
  PlayLevel(int level, Window window, int fish = 0) : level_(level), window_(window), fish_(fish) {
    std::string pattern = (fs::temp_directory_path() / "gm-play-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    save_ = pattern;
    EngineConfig config;
    config.dataDir = fs::path(GM_SOURCE_DIR) / "data";
    config.storeFile = save_ / "save.db";
    config.seed = 5;
    engine_ = std::make_unique<Engine>(config);
    engine_->log().SetEcho(false);
    RegisterGameTypes(engine_->types());
    engine_->store().SetInt(MyConstant::keyNumberLevel, 30);
    Restart();
  }
  ~PlayLevel() {
    engine_.reset();
    fs::remove_all(save_);
  }

  Engine& engine() { return *engine_; }
  void KeepFishAt(int fish) { fish_ = fish; }

  // Untimed frames until the next one is a frame of play with a cast under way.
  void ToCastFrame() {
    for (;;) {
      TopUp();
      if (CastUnderWay()) return;
      Step();
    }
  }
  // The next frame, timed.
  FrameTime TimedFrame() {
    Act();
    const double cpu = ThreadSeconds();
    const auto start = SteadyClock::now();
    engine_->Frame(kFrame);
    const auto end = SteadyClock::now();
    return {std::chrono::duration<double>(end - start).count(), ThreadSeconds() - cpu};
  }
  int FishInSea() const { return static_cast<int>(engine_->world().FindAllWithTag("fish").size()); }
  int restarts() const { return restarts_; }
  // False while the play scene has no spawn script of this level: nothing to measure.
  bool HasSpawner() const { return engine_->world().FindObjectOfType<Spawner>() != nullptr; }

 private:
  fs::path save_;
  std::unique_ptr<Engine> engine_;
  int level_;
  Window window_;
  int fish_ = 0;
  int restarts_ = -1;

  // Every level starts from the same save: the upgrades the player bought last time and its
  // coins are taken back.
  void Restart() {
    KeyValueStore& store = engine_->store();
    store.SetInt(MyConstant::keyLevelMax, level_);
    store.SetInt(MyConstant::keyLevelNow, level_);
    store.SetInt(MyConstant::keyCoin, 0);
    // A long line keeps each cast going for a while; a small hook leaves fish for the next.
    store.SetInt(MyConstant::keyIndexLength, 12);
    store.SetInt(MyConstant::keyIndexHockSize, 1);
    engine_->LoadSceneNow("test");
    // As the next-level button does: the game manager outlives the scene.
    if (CGameManager::Instance) CGameManager::Instance->gameState = EnumStateGame::Play;
    for (int i = 0; i < 30; ++i) engine_->Frame(kFrame);
    if (auto* start = engine_->world().FindObjectOfType<MenuPlayFishAble>())
      start->clickStartGame();
    ++restarts_;
  }
  // Closes popups, collects a result shown, casts from the upgrade panel.
  void Act() {
    World& world = engine_->world();
    auto* menu = world.FindObjectOfType<CMenuPlayScript>();
    const GameObject* line = world.Find("dayCau");
    if (!menu || !line) return;
    // The level clock stands while a popup waits for the player: close it as a player would.
    const auto shown = [](const GameObject* panel) { return panel && panel->activeInHierarchy(); };
    if (shown(menu->offlineEarnUI)) {
      menu->ClickCollectEarnOffline();
    } else if (shown(menu->BgRate)) {
      menu->ClickCloseRatePopup();
    } else if (shown(menu->fishUI)) {
      menu->ClickCloseFishUI();
    } else if (shown(menu->noInternet)) {
      menu->HideNoInternet();
    } else if (shown(menu->popupHockGift)) {
      menu->ClickCLoseUnlockHock();
    } else if (menu->BgPreWin && menu->BgPreWin->activeInHierarchy()) {
      menu->ClickCollect();
    } else if (menu->BgWin && menu->BgWin->activeInHierarchy() &&
               line->GetComponent<DayCauScript>()->typeAction == TypeAction::Nghi) {
      menu->clickRestart();
    }
  }
  void Step() {
    Act();
    engine_->Frame(kFrame);
    const CGameManager* manager = CGameManager::Instance;
    if (manager &&
        (manager->gameState == EnumStateGame::Win || manager->gameState == EnumStateGame::Lose)) {
      Restart();
    }
  }
  bool CastUnderWay() const {
    World& world = engine_->world();
    const auto* play = world.FindObjectOfType<GamePlayScript>();
    const GameObject* line = world.Find("dayCau");
    const CGameManager* manager = CGameManager::Instance;
    return play && line && manager && manager->gameState == EnumStateGame::Play &&
           play->timePlay > window_.toSecondsLeft && play->timePlay <= window_.fromSecondsLeft &&
           line->GetComponent<DayCauScript>()->typeAction != TypeAction::Nghi;
  }
  // More fish of the level's kinds, released as its slots release theirs.
  void TopUp() {
    if (fish_ <= 0) return;
    auto* spawner = engine_->world().FindObjectOfType<Spawner>();
    if (!spawner) return;
    for (int n = FishInSea(), k = 0; n < fish_; ++n, k = (k + 1) % Spawner::kShape.fishSlots) {
      spawner->addFish(k + 1);
    }
  }
};

struct Spread {
  std::vector<double> seconds;
  void Add(double s) { seconds.push_back(s); }
  double At(double q) {
    std::sort(seconds.begin(), seconds.end());
    return seconds[std::min(seconds.size() - 1, static_cast<std::size_t>(q * seconds.size()))];
  }
};

template <class Spawner>
void RunLogicAndPhysics(benchmark::State& state, PlayLevel<Spawner>& play) {
  if (!play.HasSpawner()) {
    state.SkipWithError("the play scene has no spawn script for this level");
    return;
  }
  Spread wall, cpu;
  wall.seconds.reserve(state.max_iterations);
  cpu.seconds.reserve(state.max_iterations);
  double fish = 0;
  for (auto _ : state) {
    play.ToCastFrame();
    fish += play.FishInSea();
    const FrameTime took = play.TimedFrame();
    state.SetIterationTime(took.wall);
    wall.Add(took.wall);
    cpu.Add(took.cpu);
  }
  state.counters["median_us"] = wall.At(0.5) * 1e6;
  state.counters["p99_us"] = wall.At(0.99) * 1e6;
  state.counters["max_us"] = wall.At(1) * 1e6;
  state.counters["cpu_median_us"] = cpu.At(0.5) * 1e6;
  state.counters["cpu_p99_us"] = cpu.At(0.99) * 1e6;
  state.counters["cpu_max_us"] = cpu.At(1) * 1e6;
  state.counters["fish"] = fish / static_cast<double>(state.iterations());
  state.counters["restarts"] = play.restarts();
  state.counters["objects"] = static_cast<double>(play.engine().world().objectCount());
}

void BM_PlayLevel5CastLogicAndPhysics(benchmark::State& state) {
  PlayLevel<CAddFishLevel<5>> play(5, kLevel5Full);
  RunLogicAndPhysics(state, play);
}
BENCHMARK(BM_PlayLevel5CastLogicAndPhysics)
    ->UseManualTime()
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);

// Level 5's sea kept at `range(0)` fish through the same frames: the cost should grow with the
// count, not faster.
void BM_PlaySeaLogicAndPhysics(benchmark::State& state) {
  PlayLevel<CAddFishLevel<5>> play(5, kLevel5Full, static_cast<int>(state.range(0)));
  RunLogicAndPhysics(state, play);
}
BENCHMARK(BM_PlaySeaLogicAndPhysics)
    ->ArgName("fish")
    ->Arg(170)
    ->Arg(1700)
    ->Arg(17000)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// Level 25 at its peak with `range(0)` times the fish it has there itself (counted at the
// first timed frame): ×1 is the level as played, ×10 shows whether the cost grows with the
// count.
void BM_PlayLevel25PeakLogicAndPhysics(benchmark::State& state) {
  PlayLevel<CAddFishLevel<25>> play(25, kLevel25Peak);
  const int times = static_cast<int>(state.range(0));
  if (times > 1 && play.HasSpawner()) {
    play.ToCastFrame();
    play.KeepFishAt(times * play.FishInSea());
  }
  RunLogicAndPhysics(state, play);
}
BENCHMARK(BM_PlayLevel25PeakLogicAndPhysics)
    ->ArgName("fish_times")
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

void BM_PlayLevel5CastDrawing(benchmark::State& state) {
  PlayLevel<CAddFishLevel<5>> play(5, kLevel5Full);
  auto fonts = FontService::Create(play.engine().log());
  OffscreenTarget target(play.engine(), fonts.get());
  play.ToCastFrame();
  target.Draw();
  Spread spread;
  for (auto _ : state) {
    play.ToCastFrame();
    play.TimedFrame();
    const auto start = SteadyClock::now();
    target.Draw();
    const double took = std::chrono::duration<double>(SteadyClock::now() - start).count();
    state.SetIterationTime(took);
    spread.Add(took);
  }
  state.counters["median_us"] = spread.At(0.5) * 1e6;
  state.counters["p99_us"] = spread.At(0.99) * 1e6;
  state.counters["max_us"] = spread.At(1) * 1e6;
  state.counters["pictures"] = target.renderer().picturesDrawn();
}
BENCHMARK(BM_PlayLevel5CastDrawing)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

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
