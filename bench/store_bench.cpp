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

// A scene load's checkpoint, then the next set, as the first frame of play after the load meets
// it. The set is the figure that matters (its max_us over the rounds): the checkpoint's time is
// the load frame's to pay.
void BM_StoreSetAfterCheckpoint(benchmark::State& state) {
  BenchFolder folder;
  Log log;
  auto store = KeyValueStore::Open(folder.file(), log);
  std::vector<std::string> keys = Keys("fish/caught");
  FillStore(*store, keys);
  std::vector<double> sets, checkpoints;
  int value = 0;
  for (auto _ : state) {
    // Enough sets for the load to fold the log in (it leaves a short one).
    for (std::size_t k = 0; k < 300; ++k) store->SetInt(keys[k], ++value);
    const auto before = std::chrono::steady_clock::now();
    store->Checkpoint();
    const auto folded = std::chrono::steady_clock::now();
    store->SetInt(keys[300], ++value);
    const auto set = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(set - folded).count());
    sets.push_back(std::chrono::duration<double>(set - folded).count());
    checkpoints.push_back(std::chrono::duration<double>(folded - before).count());
  }
  std::sort(sets.begin(), sets.end());
  std::sort(checkpoints.begin(), checkpoints.end());
  state.counters["set_median_us"] = sets[sets.size() / 2] * 1e6;
  state.counters["set_max_us"] = sets.back() * 1e6;
  state.counters["checkpoint_median_us"] = checkpoints[checkpoints.size() / 2] * 1e6;
  state.counters["checkpoint_max_us"] = checkpoints.back() * 1e6;
  if (!log.TakeLines().empty()) state.SkipWithError("a set failed; see the log");
}

BENCHMARK(BM_StoreGetInt);
BENCHMARK(BM_StoreGetIntMissing);
BENCHMARK(BM_StoreSetAfterCheckpoint)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSetInt)
    ->ArgName("full_sync")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gm
