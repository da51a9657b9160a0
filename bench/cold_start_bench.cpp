// Cold start, timed as whole processes: from spawning the game (a new player's first start: a
// fresh save, the real first scene) to its first drawn frame, and the same for a program that
// only opens the same SDL drivers and draws one frame. The two are run in turn, so that both
// meet the same load on the machine; the figures are the medians and their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace gm {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

struct Started {
  double firstFrame = 0;  // seconds from spawning to the first drawn frame
  double exited = 0;      // seconds from spawning to the end of the process
};

// Runs `args` (args[0] the program), which prints "first-frame-ns N" on the steady clock.
// Returns false when it failed or did not tell.
bool TimeStart(const std::vector<std::string>& args, Started& out) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const auto start = SteadyClock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  const auto end = SteadyClock::now();
  long long shownNs = 0;
  const auto line = text.find("first-frame-ns ");
  if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || line == std::string::npos ||
      std::sscanf(text.c_str() + line, "first-frame-ns %lld", &shownNs) != 1) {
    return false;
  }
  const auto startNs =
      std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
  out.firstFrame = static_cast<double>(shownNs - startNs) * 1e-9;
  out.exited = std::chrono::duration<double>(end - start).count();
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// range(0): 0 headless (software rendering into memory), 1 in a window (needs a display).
void BM_ColdStartSideBySide(benchmark::State& state) {
  const bool windowed = state.range(0) == 1;
  if (windowed && !std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display: run under xvfb-run");
    return;
  }
  const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  std::vector<double> game, gameExit, sdl, sdlExit;
  for (auto _ : state) {
    std::string pattern = (fs::temp_directory_path() / "gm-cold-start-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    std::vector<std::string> gameArgs = {(here / "gillmarsh").string(), "--first-frame-exit",
                                         "--save-dir", pattern};
    if (!windowed) gameArgs.insert(gameArgs.begin() + 1, "--headless");
    std::vector<std::string> sdlArgs = {(here / "gm_sdl_first_frame").string()};
    if (windowed) sdlArgs.push_back("--window");
    Started g, s;
    const bool ok = TimeStart(gameArgs, g) && TimeStart(sdlArgs, s);
    fs::remove_all(pattern);
    if (!ok) {
      state.SkipWithError("a program did not report its first frame");
      return;
    }
    state.SetIterationTime(g.firstFrame);
    game.push_back(g.firstFrame);
    gameExit.push_back(g.exited);
    sdl.push_back(s.firstFrame);
    sdlExit.push_back(s.exited);
  }
  state.counters["game_ms"] = Median(game) * 1e3;
  state.counters["game_exit_ms"] = Median(gameExit) * 1e3;
  state.counters["sdl_ms"] = Median(sdl) * 1e3;
  state.counters["sdl_exit_ms"] = Median(sdlExit) * 1e3;
  state.counters["ratio"] = Median(game) / Median(sdl);
}
BENCHMARK(BM_ColdStartSideBySide)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gm
