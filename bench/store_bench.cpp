#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/store.h"

namespace gm {
namespace {

namespace fs = std::filesystem;

// Under /var/tmp, which is on disk where /tmp may be tmpfs: a set's cost is its disk write.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = "/var/tmp/gm-store-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchFolder() { fs::remove_all(path_); }
  fs::path file() const { return path_ / "save.db"; }

 private:
  fs::path path_;
};

// A save of a few hundred keys, about what a long-played game holds.
constexpr std::size_t kKeys = 512;

std::vector<std::string> Keys(std::string_view prefix) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < kKeys; ++i) keys.push_back(fmt::format("{}/{}", prefix, i));
  return keys;
}

void FillStore(KeyValueStore& store, const std::vector<std::string>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i));
}

void RunGets(benchmark::State& state, std::string_view readPrefix) {
  BenchFolder folder;
  Log log;
  auto store = KeyValueStore::Open(folder.file(), log);
  FillStore(*store, Keys("fish/caught"));
  std::vector<std::string> reads = Keys(readPrefix);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(reads[i]));
    i = (i + 1) % kKeys;
  }
}

void BM_StoreGetInt(benchmark::State& state) { RunGets(state, "fish/caught"); }
void BM_StoreGetIntMissing(benchmark::State& state) { RunGets(state, "fish/missed"); }

// Each set timed alone: the figure that matters is the median; the checkpoint SQLite runs
// every thousand or so log pages shows in max_us.
void BM_StoreSetInt(benchmark::State& state) {
  BenchFolder folder;
  Log log;
  auto store = KeyValueStore::Open(folder.file(), log, {.fullSync = state.range(0) != 0});
  std::vector<std::string> keys = Keys("fish/caught");
  FillStore(*store, keys);
  std::vector<double> seconds;
  seconds.reserve(state.max_iterations);
  int value = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    store->SetInt(keys[static_cast<std::size_t>(value) % kKeys], value);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    seconds.push_back(took.count());
    ++value;
  }
  std::sort(seconds.begin(), seconds.end());
  state.counters["median_us"] = seconds[seconds.size() / 2] * 1e6;
  state.counters["p99_us"] = seconds[seconds.size() * 99 / 100] * 1e6;
  state.counters["max_us"] = seconds.back() * 1e6;
  if (!log.TakeLines().empty()) state.SkipWithError("a set failed; see the log");
}

BENCHMARK(BM_StoreGetInt);
BENCHMARK(BM_StoreGetIntMissing);
BENCHMARK(BM_StoreSetInt)
    ->ArgName("full_sync")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gm
