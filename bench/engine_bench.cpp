// Frame cost of the engine core: an empty scene, and 1,000 objects with a per-frame step.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/scene/type_builder.h"

namespace {

// Adds a small per-frame cost to each object: one transform read, one write and a time lookup.
// Only the right edge wraps, because the speeds given below are all positive; a negative speed
// would drift left without end.
class Drifter : public gm::Component {
 public:
  static constexpr std::string_view kTypeName = "Drifter";
  static void Describe(gm::TypeBuilder<Drifter>& t) { t.field("speed", &Drifter::speed); }
  float speed = 1;
  void Update() override {
    gm::Transform& t = transform();
    gm::Vec3 p = t.localPosition();
    p.x += speed * engine().time().deltaTime;
    if (p.x > 10) p.x = -10;
    t.SetLocalPosition(p);
  }
};

struct BenchEngine {
  std::filesystem::path dir;
  std::unique_ptr<gm::Engine> engine;
  explicit BenchEngine(int objects) {
    // The process id keeps two bench processes out of each other's folder. Within one process the
    // path is the same for each instance, so one must be destroyed before the next is built.
    dir = std::filesystem::temp_directory_path() / ("gm-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "data" / "scenes");
    std::ofstream(dir / "data" / "scenes" / "empty.json") << R"({"objects": []})";
    gm::EngineConfig config;
    config.dataDir = dir / "data";
    config.storeFile = dir / "save.db";
    engine = std::make_unique<gm::Engine>(config);
    engine->log().SetEcho(false);
    engine->types().Register<Drifter>();
    engine->LoadSceneNow("empty");
    for (int i = 0; i < objects; ++i) {
      gm::GameObject& o = engine->world().CreateObject("drifter");
      // Speeds cycle through 0.5 to 6.5, so the objects do not move in step: i = 8 gives 8 % 7 =
      // 1, hence 1.5.
      o.AddComponent<Drifter>().speed = 0.5f + static_cast<float>(i % 7);
    }
    // One frame runs here so that first-frame work stays out of the timed loops.
    engine->Frame(1.0f / 60);
  }
  ~BenchEngine() {
    // The engine goes first, since its store file lies in the folder deleted next.
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_FrameEmptyScene(benchmark::State& state) {
  BenchEngine b(0);
  for (auto _ : state) b.engine->Frame(1.0f / 60);
}
BENCHMARK(BM_FrameEmptyScene);

void BM_FrameThousandObjects(benchmark::State& state) {
  BenchEngine b(1000);
  for (auto _ : state) b.engine->Frame(1.0f / 60);
}
BENCHMARK(BM_FrameThousandObjects);

void BM_FindByName(benchmark::State& state) {
  BenchEngine b(1000);
  // Created after the 1,000 drifters, which all share another name, so there is exactly one match
  // among them.
  b.engine->world().CreateObject("thuyen");
  for (auto _ : state) benchmark::DoNotOptimize(b.engine->world().Find("thuyen"));
}
BENCHMARK(BM_FindByName);

}  // namespace
