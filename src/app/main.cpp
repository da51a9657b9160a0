#include <SDL.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>

#include "app/options.h"
#include "engine/audio_recording.h"
#include "engine/data_error.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/store.h"
#include "game/game_config.h"
#include "game/register_game_types.h"

namespace {

std::filesystem::path DefaultDataDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const auto& candidate :
         {exe.parent_path() / "data", exe.parent_path().parent_path() / "data"}) {
      if (std::filesystem::is_directory(candidate)) return candidate;
    }
  }
  return std::filesystem::path(GM_SOURCE_DIR) / "data";
}

std::filesystem::path DefaultSaveDir() {
  char* pref = SDL_GetPrefPath("Gillmarsh", "Gillmarsh");
  if (!pref) throw std::runtime_error(fmt::format("no user data folder: {}", SDL_GetError()));
  std::filesystem::path dir(pref);
  SDL_free(pref);
  return dir;
}

// The device's first preferred language; English when it names none (LANG=C).
std::string SystemLanguage() {
  std::string name = "English";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) name = gm::LanguageNameForCode(locales[0].language);
    SDL_free(locales);
  }
  return name;
}

// Runs the game without a window for a while and tells what happened.
int RunHeadless(gm::Engine& engine, double seconds) {
  const float dt = 1.0f / 60.0f;
  const long frames = std::lround(seconds / dt);
  for (long i = 0; i < frames && !engine.platform().quitRequested; ++i) engine.Frame(dt);
  std::printf("scene: %s\n", engine.sceneName().c_str());
  std::printf("game time: %.2f s in %llu frames\n", engine.time().time,
              static_cast<unsigned long long>(engine.time().frameCount));
  std::printf("store (%s):\n", engine.store().path().string().c_str());
  for (const auto& [key, value] : engine.store().Entries()) {
    if (const int* i = std::get_if<int>(&value)) {
      std::printf("  %s = %d\n", key.c_str(), *i);
    } else {
      std::printf("  %s = \"%s\"\n", key.c_str(), std::get<std::string>(value).c_str());
    }
  }
  if (auto* rec = dynamic_cast<gm::RecordingAudio*>(&engine.audio())) {
    std::printf("sounds requested:\n");
    for (const auto& e : rec->events()) {
      std::printf("  frame %llu: %s %s%s%s\n", static_cast<unsigned long long>(e.frame),
                  e.kind.c_str(), e.clip.c_str(), e.label.empty() ? "" : " by ", e.label.c_str());
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  gm::Options options;
  try {
    options = gm::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "gillmarsh: %s\n%s", e.what(), gm::UsageText());
    return 2;
  }
  if (options.help) {
    std::fputs(gm::UsageText(), stdout);
    return 0;
  }
  try {
    gm::EngineConfig config;
    config.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    const auto saveDir = options.saveDir.empty() ? DefaultSaveDir() : options.saveDir;
    config.storeFile = saveDir / "save.db";
    config.seed = options.seed ? *options.seed : std::random_device{}();
    const gm::GameConfig game = gm::LoadGameConfig(config.dataDir);

    gm::Engine engine(config);
    gm::RegisterGameTypes(engine.types());
    engine.platform().systemLanguage = SystemLanguage();
    engine.LoadSceneNow(options.scene.empty() ? game.firstScene : options.scene);

    if (options.driver) {
      gm::Driver driver(engine);
      return driver.Run(std::cin, std::cout);
    }
    if (!options.headless) {
      std::fprintf(stderr, "gillmarsh: no window backend in this build; running headless\n");
    }
    return RunHeadless(engine, options.quitAfter.value_or(3.0));
  } catch (const gm::DataError& e) {
    std::fprintf(stderr, "gillmarsh: bad data: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gillmarsh: %s\n", e.what());
    return 1;
  }
}
