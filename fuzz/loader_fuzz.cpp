// Scenes, templates and resources from hostile bytes: every fault must end in a DataError that
// names the file, never in a crash, a sanitizer report or another kind of exception.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_builder.h"
#include "engine/engine.h"
#include "fuzz_support.h"
#include "game/register_game_types.h"

namespace fs = std::filesystem;

namespace {

// The game's own art, sounds and templates beside the fuzzed files, so that inputs may name
// real templates and pictures.
fs::path DataDir() {
  static const fs::path dir = [] {
    const fs::path d = gm::fuzz::ScratchDir() / "data";
    const fs::path game = gm::fuzz::GameDataDir();
    fs::create_directories(d);
    for (const char* linked : {"art", "audio", "physics.json", "game.json"}) {
      fs::create_symlink(game / linked, d / linked);
    }
    for (const char* copied : {"templates", "resources"}) {
      fs::copy(game / copied, d / copied, fs::copy_options::recursive);
    }
    fs::create_directories(d / "scenes");
    return d;
  }();
  return dir;
}

void Place(const fs::path& file, const std::vector<std::string_view>& parts, std::size_t i) {
  if (i < parts.size()) {
    gm::fuzz::WriteFile(file, parts[i]);
  } else {
    fs::remove(file);
  }
}

template <typename F>
void ExpectOnlyDataErrors(const char* what, F&& load) {
  try {
    load();
  } catch (const gm::DataError& e) {
    if (std::string_view(e.what()).find(".json") == std::string_view::npos) {
      std::fprintf(stderr, "%s: error names no file: %s\n", what, e.what());
      std::abort();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: not a DataError: %s\n", what, e.what());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path dir = DataDir();
  // scene --- template FuzzA --- template FuzzB --- resource Fuzz/R
  const auto parts = gm::fuzz::SplitParts(data, size);
  Place(dir / "scenes" / "fuzz.json", parts, 0);
  Place(dir / "templates" / "FuzzA.json", parts, 1);
  Place(dir / "templates" / "FuzzB.json", parts, 2);
  Place(dir / "resources" / "Fuzz" / "R.json", parts, 3);

  gm::EngineConfig config;
  config.dataDir = dir;
  config.storeFile = gm::fuzz::ScratchDir() / "save" / "save.db";
  config.seed = 1;
  gm::Engine engine(config);
  engine.log().SetEcho(false);
  gm::RegisterGameTypes(engine.types());

  ExpectOnlyDataErrors("scene", [&] {
    const fs::path file = dir / "scenes" / "fuzz.json";
    gm::SceneBuilder builder(engine.world(), engine.resources());
    builder.BuildScene(gm::ReadJsonFile(file), file.string());
  });
  if (parts.size() > 1) {
    ExpectOnlyDataErrors("template", [&] { engine.resources().GetTemplate("FuzzA"); });
  }
  if (parts.size() > 3) {
    ExpectOnlyDataErrors("resource", [&] { engine.resources().GetResource("Fuzz/R"); });
  }
  return 0;
}
