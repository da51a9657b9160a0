// Six (or sixty) game minutes of the game played from a fresh save by the autoplayer, every frame
// drawn by the software renderer (headless, or in a window), as the game's own frame log tells
// them: how long a frame takes (logic, physics and drawing together), and how many miss a 60 Hz
// display's 16.7 ms. Frames that load a scene are counted apart: they may take up to 50 ms. The
// run's peak resident memory and the last level it won are reported beside them.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace gm {
namespace {

namespace fs = std::filesystem;

constexpr double kDisplayFrameMs = 1000.0 / 60;
constexpr double kSceneLoadMs = 50;

struct LoggedFrame {
  double ms = 0;
  double logicMs = 0, physicsMs = 0, drawMs = 0;
  bool load = false;
};

std::vector<LoggedFrame> ReadLog(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);  // the column names
  std::vector<LoggedFrame> frames;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    unsigned long long frame = 0;
    double time = 0, logic = 0, physics = 0, draw = 0;
    int load = 0;
    if (!(fields >> frame >> time >> logic >> physics >> draw >> load)) {
      throw std::runtime_error("unreadable frame log line: " + line);
    }
    frames.push_back(
        {(logic + physics + draw) / 1000, logic / 1000, physics / 1000, draw / 1000, load != 0});
  }
  return frames;
}

double At(const std::vector<double>& sorted, double q) {
  return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))];
}

// N of the autoplay's "summary: won levels 1 to N of 25" or "summary: won every level from 1 to
// N (...)"; 0 without either.
int LevelsWon(const fs::path& output) {
  std::ifstream in(output);
  std::string line;
  int won = 0;
  while (std::getline(in, line)) {
    if (std::sscanf(line.c_str(), "summary: won levels 1 to %d", &won) != 1) {
      std::sscanf(line.c_str(), "summary: won every level from 1 to %d", &won);
    }
  }
  return won;
}

// range(0): game minutes; range(1): 0 headless, 1 in a window (needs a display, e.g. under
// xvfb-run).
void BM_GameMinutesDrawnEveryFrame(benchmark::State& state) {
  const bool windowed = state.range(1) == 1;
  if (windowed && !std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display: run under xvfb-run");
    return;
  }
  const fs::path binary = fs::read_symlink("/proc/self/exe").parent_path() / "gillmarsh";
  const std::string minutes = std::to_string(state.range(0));
  for (auto _ : state) {
    char dir[] = "/tmp/gm-minutes-XXXXXX";
    if (!mkdtemp(dir)) throw std::runtime_error("mkdtemp failed");
    const fs::path log = fs::path(dir) / "frames.log";
    const fs::path save = fs::path(dir) / "save";
    const fs::path output = fs::path(dir) / "output.txt";
    const pid_t pid = fork();
    if (pid == 0) {
      if (!freopen(output.c_str(), "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      if (windowed) {
        execl(binary.c_str(), binary.c_str(), "--autoplay", "--minutes", minutes.c_str(), "--seed",
              "7", "--save-dir", save.c_str(), "--frame-log", log.c_str(),
              static_cast<char*>(nullptr));
      } else {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        execl(binary.c_str(), binary.c_str(), "--headless", "--autoplay", "--minutes",
              minutes.c_str(), "--seed", "7", "--save-dir", save.c_str(), "--frame-log",
              log.c_str(), static_cast<char*>(nullptr));
      }
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // 3: played to the end without reaching the autoplayer's goal, which six minutes need not.
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3)) {
      fs::remove_all(dir);
      state.SkipWithError("the autoplay run failed");
      return;
    }
    const std::vector<LoggedFrame> frames = ReadLog(log);
    const int won = LevelsWon(output);
    fs::remove_all(dir);
    std::vector<double> play, logic, physics, draw;
    double loadMax = 0;
    int loads = 0, slow = 0, slowLoads = 0;
    for (const LoggedFrame& f : frames) {
      if (f.load) {
        ++loads;
        loadMax = std::max(loadMax, f.ms);
        slowLoads += f.ms > kSceneLoadMs ? 1 : 0;
        continue;
      }
      play.push_back(f.ms);
      logic.push_back(f.logicMs);
      physics.push_back(f.physicsMs);
      draw.push_back(f.drawMs);
      slow += f.ms > kDisplayFrameMs ? 1 : 0;
    }
    for (auto* v : {&play, &logic, &physics, &draw}) std::sort(v->begin(), v->end());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = At(play, 0.5);
    state.counters["p99_ms"] = At(play, 0.99);
    state.counters["max_ms"] = play.back();
    state.counters["over_16.7ms"] = slow;
    state.counters["logic_p99_ms"] = At(logic, 0.99);
    state.counters["physics_p99_ms"] = At(physics, 0.99);
    state.counters["draw_p99_ms"] = At(draw, 0.99);
    state.counters["loads"] = loads;
    state.counters["load_max_ms"] = loadMax;
    state.counters["loads_over_50ms"] = slowLoads;
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["levels_won"] = won;
  }
}
BENCHMARK(BM_GameMinutesDrawnEveryFrame)
    ->ArgNames({"minutes", "window"})
    ->Args({6, 0})
    ->Args({60, 0})
    ->Args({60, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace gm
