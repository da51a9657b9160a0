/*
 * Turns the command line into one kind of run on a single engine: the JSON driver, autoplay, the
 * window's loop or a timed run without a window. main parses the options, opens the devices,
 * builds the engine, loads the first scene and hands the engine to the first mode that fits, whose
 * return value becomes the exit code. Modes without a window draw through HeadlessCamera. The
 * order of main's locals matters, since they are destroyed in reverse. Refused arguments end with
 * 2, exceptions after that with 1.
 */
#include <SDL.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "app/autoplay_run.h"
#include "app/frame_log.h"
#include "app/heap_policy.h"
#include "app/options.h"
#include "app/store_journal.h"
#include "app/window_app.h"
#include "engine/audio/audio_recording.h"
#include "engine/audio/audio_sdl.h"
#include "engine/data/data_error.h"
#include "engine/driver/driver.h"
#include "engine/engine.h"
#include "engine/platform/system_language.h"
#include "engine/platform/user_folders.h"
#include "engine/platform/web_address.h"
#include "engine/render/offscreen.h"
#include "engine/store/store.h"
#include "engine/text/font_service.h"
#include "engine/ui/back_button.h"
#include "engine/ui/ui_input_router.h"
#include "game/game_config.h"
#include "game/menus/play/LanguageTable.h"
#include "game/register_game_types.h"

namespace {

// Beside the binary (a build folder), or where the package installs it (PREFIX/share).
std::filesystem::path DefaultDataDir() {
  // For a binary at /opt/g/bin/gillmarsh the order is /opt/g/bin/data, /opt/g/data,
  // /opt/g/share/gillmarsh/data and last the source tree's data; the first that is a folder wins.
  std::vector<std::filesystem::path> candidates;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    candidates = {exe.parent_path() / "data", exe.parent_path().parent_path() / "data",
                  exe.parent_path().parent_path() / "share" / "gillmarsh" / "data"};
  }
  candidates.push_back(std::filesystem::path(GM_SOURCE_DIR) / "data");
  std::string tried;
  for (const auto& candidate : candidates) {
    // With the error code a candidate that cannot be looked at counts as no folder instead of
    // throwing, so the search goes on.
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
    tried += fmt::format("{}{}", tried.empty() ? "" : ", ", candidate.string());
  }
  throw std::runtime_error(
      fmt::format("no data folder (looked in {}); give one with --data", tried));
}

std::filesystem::path DefaultSaveDir() {
  const std::filesystem::path dir = gm::SaveFolder(std::getenv);
  if (dir.empty()) {
    throw std::runtime_error(
        "no user data folder for the save (HOME is not an absolute path); give one with "
        "--save-dir");
  }
  return dir;
}

// Draws the world as it is now without a window: software rendering onto a surface.
class HeadlessCamera {
 public:
  explicit HeadlessCamera(gm::Engine& engine) : engine_(engine) {}
  void Draw() {
    // Fonts and target are made at the first Draw, so a run that draws nothing does without them.
    if (!target_) {
      fonts_ = gm::FontService::Create(engine_.log());
      target_ = std::make_unique<gm::OffscreenTarget>(engine_, fonts_.get());
    }
    target_->Draw();
  }
  // The frame drawn last.
  SDL_Point Save(const std::filesystem::path& file) {
    // Needs a Draw before it, since target_ is null until then; Shoot does both.
    return target_->renderer().SavePng(target_->viewport(), file);
  }
  SDL_Point Shoot(const std::filesystem::path& file) {
    Draw();
    return Save(file);
  }

 private:
  gm::Engine& engine_;
  // Declared before the target, which is given a raw pointer to it, so that it is destroyed after
  // the target.
  std::unique_ptr<gm::FontService> fonts_;
  std::unique_ptr<gm::OffscreenTarget> target_;
};

// Runs the game without a window for `seconds` of real time at 60 frames a second, then tells
// what happened.
int RunHeadless(gm::Engine& engine, const gm::Options& options, gm::FrameLog* frameLog) {
  const float dt = 1.0f / 60.0f;
  HeadlessCamera camera(engine);
  // With a frame log every frame is drawn, so that the log tells what a frame costs.
  auto frame = [&] {
    if (frameLog) {
      frameLog->Frame(engine, dt, [&camera] { camera.Draw(); });
    } else {
      engine.Frame(dt);
    }
  };
  if (options.firstFrameExit) {
    frame();
    // With a frame log frame() has drawn already, and a second drawing is left out. Either way
    // there is a finished picture by now, so Save is enough below.
    if (!frameLog) camera.Draw();
    gm::PrintFirstFrameTime();
    if (!options.screenshot.empty()) camera.Save(options.screenshot);
    return 0;
  }
  const double seconds = options.quitAfter.value_or(3.0);
  const auto start = std::chrono::steady_clock::now();
  // The default of 3 s gives 180 frames. The float nearest to 1/60 is a little above it, so the
  // quotient lies just under 180 and cutting it off instead of rounding would lose a frame.
  const long frames = std::lround(seconds / dt);
  for (long i = 0; i < frames && !engine.platform().quitRequested; ++i) {
    frame();
    // Each deadline counts from the start and not from the frame before, so the time lost in one
    // slow frame is made up by shorter waits in the next ones instead of adding up.
    std::this_thread::sleep_until(start +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>((i + 1) * double{dt})));
  }
  if (!options.screenshot.empty()) {
    // Shoot draws anew, because without a frame log none of the frames above were drawn.
    const SDL_Point size = camera.Shoot(options.screenshot);
    std::printf("screenshot: %s (%dx%d)\n", options.screenshot.string().c_str(), size.x, size.y);
  }
  std::printf("scene: %s\n", engine.sceneName().c_str());
  std::printf("game time: %.2f s in %llu frames\n", engine.time().time,
              static_cast<unsigned long long>(engine.time().frameCount));
  std::printf("store (%s):\n", engine.store().path().string().c_str());
  for (const auto& [key, value] : engine.store().Entries()) {
    // A value that is not an int is taken for a string; std::get would throw on a further
    // alternative added to the variant.
    if (const int* i = std::get_if<int>(&value)) {
      std::printf("  %s = %d\n", key.c_str(), *i);
    } else {
      std::printf("  %s = \"%s\"\n", key.c_str(), std::get<std::string>(value).c_str());
    }
  }
  // Any other backend makes the cast null, and the list of sounds is then left out.
  if (auto* rec = dynamic_cast<gm::RecordingAudio*>(&engine.audio())) {
    std::printf("sounds requested:\n");
    for (const auto& e : rec->events()) {
      std::printf("  frame %llu: %s %s%s%s\n", static_cast<unsigned long long>(e.frame),
                  e.kind.c_str(), e.clip.c_str(), e.label.empty() ? "" : " by ", e.label.c_str());
    }
  }
  return 0;
}

// Driver operations that need the app: screenshots and the back button.
void AddAppOperations(gm::Driver& driver, gm::Engine& engine, HeadlessCamera& camera) {
  // The operations hold references, so the camera and the engine have to live for as long as the
  // driver runs requests.
  driver.AddOperation("screenshot", [&camera](const gm::Json& req) {
    const auto it = req.find("path");
    if (it == req.end() || !it->is_string()) throw gm::DataError("\"screenshot\" needs a \"path\"");
    const std::string path = it->get<std::string>();
    const SDL_Point size = camera.Shoot(path);
    return gm::Json{{"path", path}, {"width", size.x}, {"height", size.y}};
  });
  driver.AddOperation("back", [&engine](const gm::Json&) {
    return gm::Json{{"handled", gm::BackButton::Press(engine.world())}};
  });
}

// SDL video for the window's lifetime. Without a display SDL would quietly fall back to drawing
// off screen, a game nobody sees: that is refused unless the SDL_VIDEODRIVER asked for it.
struct VideoSession {
  VideoSession() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      throw std::runtime_error(fmt::format("no display: {}", SDL_GetError()));
    }
    // The driver's name may be null, which a std::string must not be built from.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy in the environment the dummy driver is accepted, in whatever
    // letter case; with the variable unset, or naming another driver, it is refused.
    if ((driver == "offscreen" || driver == "dummy") &&
        (asked == nullptr || SDL_strcasecmp(asked, driver.c_str()) != 0)) {
      // A constructor that throws gets no destructor call, so the subsystem started above has to
      // be shut down here.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw std::runtime_error(
          "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one); "
          "run it on the desktop, or with --headless");
    }
  }
  ~VideoSession() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  VideoSession(const VideoSession&) = delete;
  VideoSession& operator=(const VideoSession&) = delete;
};

}  // namespace

int main(int argc, char** argv) {
  // Comes first so that it governs the allocations that follow.
  gm::ReturnLargeBuffersWhenFreed();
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
  if (options.version) {
    std::fputs(gm::VersionText().c_str(), stdout);
    return 0;
  }
  try {
    gm::EngineConfig config;
    config.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    const auto saveDir = options.saveDir.empty() ? DefaultSaveDir() : options.saveDir;
    config.storeFile = saveDir / "save.db";
    // The test is whether a seed was given, not its value, so --seed 0 is used as it stands.
    config.seed = options.seed ? *options.seed : std::random_device{}();
    // Read before any device opens, so that an exception here ends the run without a window
    // flashing up.
    const gm::GameConfig game = gm::LoadGameConfig(config.dataDir);

    config.logEcho = options.verbose ? gm::LogLevel::kDebug : gm::LogLevel::kWarning;

    // The window opens first, so that it shows while the rest starts.
    std::optional<VideoSession> video;
    // Declared after the video session, so that the window is gone before SDL video shuts down.
    std::unique_ptr<gm::WindowApp> window;
    // The window and the sound device keep it, so it outlives the engine.
    gm::Log deviceLog(config.logEcho);
    // Stays null in a headless run, and the engine is then built without a device backend from
    // here.
    std::unique_ptr<gm::AudioBackend> audio;
    if (!options.headless) {
      video.emplace();
      window = std::make_unique<gm::WindowApp>(
          gm::WindowSetup{config.dataDir / "icon.svg", saveDir / "window.json"}, deviceLog);
      audio = gm::SdlAudio::Open(deviceLog);
    }

    std::unique_ptr<gm::FrameLog> frameLog;
    if (!options.frameLog.empty()) frameLog = std::make_unique<gm::FrameLog>(options.frameLog);

    gm::Engine engine(config, std::move(audio));
    // Types, journal, system language and link hosts are all set before the first scene loads, so
    // that its objects find them in place from the start.
    gm::RegisterGameTypes(engine.types());
    std::optional<gm::StoreJournal> journal;
    if (!options.storeJournal.empty()) journal.emplace(engine.store(), options.storeJournal);
    engine.platform().systemLanguage = gm::QuerySystemLanguage(gm::StartsInItself);
    // Links open only on the game's own store and social network.
    for (const std::string* address : {&game.storeAddress, &game.socialAddress}) {
      if (!address->empty()) engine.platform().linkHosts.push_back(gm::HostOf(*address));
    }
    engine.LoadSceneNow(options.scene.empty() ? game.firstScene : options.scene);

    // ParseOptions lets --driver through only together with --headless, so there is no window here
    // and pictures come from a camera.
    if (options.driver) {
      gm::Driver driver(engine);
      HeadlessCamera camera(engine);
      AddAppOperations(driver, engine, camera);
      return driver.Run(std::cin, std::cout);
    }
    gm::AutoplayOptions autoplay;
    autoplay.minutes = options.autoplayMinutes;
    autoplay.weakPlayer = options.weakPlayer;
    autoplay.screenshotDir = options.screenshotDir;
    if (options.autoplay && window) return window->Autoplay(engine, autoplay, frameLog.get());
    if (options.autoplay) {
      HeadlessCamera camera(engine);
      if (frameLog) {
        // Takes the place of the plain engine frame inside RunAutoplay, so that each frame is
        // stepped, drawn and timed as one line of the log.
        autoplay.frame = [&](float dt) {
          frameLog->Frame(engine, dt, [&camera] { camera.Draw(); });
        };
      }
      // Its results 3 and 4 pass through as exit codes, which lets a script tell a poor or stuck
      // game from an error, which gives 1.
      return gm::RunAutoplay(engine, autoplay,
                             [&camera](const std::filesystem::path& p) { camera.Shoot(p); });
    }
    if (window) {
      gm::WindowOptions windowed;
      windowed.quitAfter = options.quitAfter;
      windowed.screenshot = options.screenshot;
      windowed.firstFrameExit = options.firstFrameExit;
      windowed.frameLog = frameLog.get();
      return window->Run(engine, windowed);
    }
    return RunHeadless(engine, options, frameLog.get());
  } catch (const gm::DataError& e) {
    // Caught ahead of std::exception so that errors in the data are named as such; the exit code
    // is the same.
    std::fprintf(stderr, "gillmarsh: bad data: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gillmarsh: %s\n", e.what());
    return 1;
  }
}
