#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/store/store.h"
#include "support/temp_dir.h"

namespace gm::test {

// An engine over its own data and save folders; scenes and templates are written by the test.
class EngineFixture : public ::testing::Test {
 protected:
  TempDir dir;

  // The game's own data folder instead of the test's (scenario tests on real scenes).
  bool useGameData = false;
  // The save is thrown away: it is never flushed to disk, unless the test is about flushing.
  StoreOptions storeOptions{.unsynced = true};
  std::filesystem::path dataDir() const {
    return useGameData ? std::filesystem::path(GM_SOURCE_DIR) / "data" : dir.path() / "data";
  }
  std::filesystem::path storeFile() const { return dir.path() / "save" / "save.db"; }

  void WriteScene(const std::string& name, const std::string& json) {
    WriteFile(dataDir() / "scenes" / (name + ".json"), json);
  }
  void WriteTemplate(const std::string& name, const std::string& json) {
    WriteFile(dataDir() / "templates" / (name + ".json"), json);
  }
  // Files and folders (with all they hold) of the game's data folder, copied to the same
  // places in the test's: "lang" for the texts of every language, "art", "templates/Bom.json".
  void CopyGameData(std::initializer_list<std::string_view> paths) {
    const std::filesystem::path game = std::filesystem::path(GM_SOURCE_DIR) / "data";
    for (const std::string_view path : paths) {
      const std::filesystem::path to = dataDir() / path;
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy(game / path, to,
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
    }
  }
  void WriteResource(const std::string& path, const std::string& json) {
    WriteFile(dataDir() / "resources" / (path + ".json"), json);
  }

  // Makes the engine (again, for a restart) with the types `registerTypes` adds.
  Engine& Start() {
    engine_.reset();
    EngineConfig config;
    config.dataDir = dataDir();
    config.storeFile = storeFile();
    config.storeOptions = storeOptions;
    config.seed = 1;
    engine_ = std::make_unique<Engine>(config);
    engine_->log().SetEcho(false);
    RegisterTypes(engine_->types());
    return *engine_;
  }
  virtual void RegisterTypes(TypeRegistry&) {}

  Engine& engine() { return *engine_; }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  void TearDown() override { engine_.reset(); }

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace gm::test
