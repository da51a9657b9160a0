// The line breaker's cost: its start (libthai's word dictionary loads) and every text the game
// ships, in all its languages, broken once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/json_file.h"
#include "engine/text/line_breaks.h"
#include "engine/text/utf8.h"

namespace {

namespace fs = std::filesystem;

// Splits each text at its newlines and drops empty pieces, so each entry is one paragraph.
// Directory order is unspecified, so the order of the result may differ between machines, but not
// its content.
std::vector<std::u32string> ShippedParagraphs() {
  std::vector<std::u32string> out;
  for (const auto& file :
       fs::recursive_directory_iterator(fs::path(GM_SOURCE_DIR) / "data" / "lang")) {
    if (file.path().extension() != ".json") continue;
    const nlohmann::json texts = gm::ReadJsonFile(file.path());
    for (const auto& [key, value] : texts.items()) {
      const std::string text = value.get<std::string>();
      std::size_t start = 0;
      // For "a\n\nb" (size 4) start goes 0, 2, 3, 5: "a" is kept, the empty piece at 2 is skipped,
      // "b" is kept, and 5 ends the loop. The min turns npos into the text's size, so the last
      // piece needs no newline after it.
      while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) out.push_back(gm::DecodeUtf8(text.substr(start, end - start)));
        start = end + 1;
      }
    }
  }
  return out;
}

void BM_LineBreakerStart(benchmark::State& state) {
  for (auto _ : state) {
    // Built inside the loop, so each iteration pays for construction and destruction.
    gm::LineBreaker breaker;
    benchmark::DoNotOptimize(&breaker);
  }
}
BENCHMARK(BM_LineBreakerStart)->Unit(benchmark::kMillisecond);

void BM_LineBreaksOfEveryShippedText(benchmark::State& state) {
  const std::vector<std::u32string> paragraphs = ShippedParagraphs();
  // Built once outside the loop, so its start-up is not counted here. One iteration is a pass over
  // all paragraphs.
  gm::LineBreaker breaker;
  std::size_t codePoints = 0;
  for (const auto& p : paragraphs) codePoints += p.size();
  for (auto _ : state) {
    for (const auto& p : paragraphs) benchmark::DoNotOptimize(breaker.Opportunities(p));
  }
  state.counters["paragraphs"] = static_cast<double>(paragraphs.size());
  state.counters["codePoints"] = static_cast<double>(codePoints);
}
BENCHMARK(BM_LineBreaksOfEveryShippedText)->Unit(benchmark::kMillisecond);

}  // namespace
