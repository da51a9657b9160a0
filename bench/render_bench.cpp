#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/offscreen.h"
#include "engine/text/font_service.h"
#include "game/register_game_types.h"

extern char** environ;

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

// From starting the process to its first drawn frame (headless: software rendering, fonts
// and every sprite of the demo rasterised), as the process reports it on the steady clock.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
  const fs::path binary = fs::read_symlink("/proc/self/exe").parent_path() / "gillmarsh";
  if (!fs::exists(binary)) {
    state.SkipWithError("build the gillmarsh target first");
    return;
  }
  TempFolder save;
  const std::vector<std::string> args = {
      binary.string(),      "--headless", "--scene",           "demo",
      "--first-frame-exit", "--save-dir", save.path().string()};
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    long long shownNs = 0;
    if (spawned != 0 || status != 0 ||
        std::sscanf(text.c_str(), "first-frame-ns %lld", &shownNs) != 1) {
      state.SkipWithError("the game did not report its first frame");
      return;
    }
    const auto startNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    state.SetIterationTime(static_cast<double>(shownNs - startNs) * 1e-9);
  }
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gm
