#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_recipe.h"
#include "engine/audio/audio_synth.h"

namespace {

const char* const kClips = GM_SOURCE_DIR "/data/audio/clips.json";

// What start-up pays: parse and check everything, start the workers.
void BM_AudioLibraryLoadReturns(benchmark::State& state) {
  for (auto _ : state) {
    gm::AudioLibrary library = gm::AudioLibrary::Load(kClips);
    benchmark::DoNotOptimize(library);
    state.PauseTiming();
    library.clips();  // let the workers finish outside the timing
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AudioLibraryLoadReturns)->Unit(benchmark::kMillisecond);

// Load until every clip, music included, is ready.
void BM_AudioLibraryAllReady(benchmark::State& state) {
  for (auto _ : state) {
    gm::AudioLibrary library = gm::AudioLibrary::Load(kClips);
    benchmark::DoNotOptimize(library.clips().data());
  }
}
BENCHMARK(BM_AudioLibraryAllReady)->Unit(benchmark::kMillisecond);

// Synthesis of every clip on one thread; arg 0 = effects only, 1 = music only.
void BM_SynthesizeOneThread(benchmark::State& state) {
  std::ifstream in(kClips);
  const nlohmann::json doc = nlohmann::json::parse(in);
  const gm::synth::Instruments instruments = gm::synth::ParseInstruments(doc["instruments"]);
  std::vector<gm::synth::Recipe> recipes;
  for (const auto& clip : doc["clips"]) {
    auto recipe = gm::synth::ParseRecipe(clip, instruments);
    if ((recipe.name == "music") == (state.range(0) == 1)) recipes.push_back(recipe);
  }
  for (auto _ : state) {
    for (const auto& recipe : recipes) benchmark::DoNotOptimize(gm::RenderClip(recipe));
  }
}
BENCHMARK(BM_SynthesizeOneThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
