// The game as a web page: the window's loop a frame at a time on the browser's animation
// frames, the save kept in the browser's storage, and the automation driver on the page
// (window.gillmarshDriver).
#include <SDL.h>
#include <emscripten.h>
#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/frame_log.h"
#include "app/save_mirror_web.h"
#include "app/window_app.h"
#include "engine/audio/audio_sdl.h"
#include "engine/base/base64.h"
#include "engine/data/data_error.h"
#include "engine/driver/driver.h"
#include "engine/engine.h"
#include "engine/platform/system_language.h"
#include "engine/render/renderer.h"
#include "engine/ui/back_button.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/game_config.h"
#include "game/menus/play/LanguageTable.h"
#include "game/register_game_types.h"

// web/library_gillmarsh.js: what the game tells the page.
extern "C" {
void gm_page_ready();
void gm_page_first_frame();
void gm_page_failed(const char* what);
}

namespace {

// Where the page puts things in its file system: the data and fonts packed with the page,
// the save folder filled from the browser's storage before the game starts.
constexpr const char* kDataDir = "/data";
constexpr const char* kSaveFile = "/save/save.db";
// Where ?frame-log in the page's address writes the frame log (see app/frame_log.h).
constexpr const char* kFrameLogFile = "/frame.log";

// Everything lives as long as the page.
struct Page {
  gm::Log deviceLog;  // the sound device keeps it, so it outlives the engine
  std::unique_ptr<gm::WindowApp> window;
  std::unique_ptr<gm::Engine> engine;
  std::unique_ptr<gm::SaveMirror> mirror;
  std::unique_ptr<gm::Driver> driver;
  gm::WindowOptions options;
  // For measuring the page: ?autoplay plays by itself, ?frame-log times every frame.
  std::unique_ptr<gm::AutoPlayer> autoplayer;
  std::unique_ptr<gm::FrameLog> frameLog;
  // Once the driver has moved game time, it moves only on the driver's requests: frames take
  // in what the page's input says, but neither step nor draw. The page then draws only for its
  // screenshots, as the headless desktop does, so that both builds draw the same frames.
  bool steered = false;
  bool firstFrameTold = false;
};

Page* page = nullptr;

void ShowFailure(const std::string& what) {
  std::fprintf(stderr, "gillmarsh: %s\n", what.c_str());
  gm_page_failed(what.c_str());
}

void Stop() {
  emscripten_cancel_main_loop();
  page->window->Finish(*page->engine, page->options);
}

void AnimationFrame() {
  try {
    if (page->steered) {
      page->window->TakeInput(*page->engine);
      return;
    }
    if (page->autoplayer) page->autoplayer->Think();
    if (!page->window->Frame(*page->engine, page->options)) Stop();
    if (!page->firstFrameTold && page->window->drawnFrames() > 0) {
      page->firstFrameTold = true;
      gm_page_first_frame();
    }
  } catch (const std::exception& e) {
    emscripten_cancel_main_loop();
    ShowFailure(e.what());
  }
}

// Driver operations the page adds: the back button and a picture of the frame. The picture is
// in the page's own files, which nothing outside sees, so the reply carries it too (PNG, base64).
void AddPageOperations(gm::Driver& driver, Page& p) {
  driver.AddOperation("back", [&p](const gm::Json&) {
    return gm::Json{{"handled", gm::BackButton::Press(p.engine->world())}};
  });
  driver.AddOperation("screenshot", [&p](const gm::Json& req) {
    const auto it = req.find("path");
    if (it == req.end() || !it->is_string()) throw gm::DataError("\"screenshot\" needs a \"path\"");
    const std::string path = it->get<std::string>();
    gm::Renderer& renderer = p.window->renderer();
    renderer.Draw(renderer.FitOutput());
    const SDL_Point size = renderer.SavePng(renderer.FitOutput(), path);
    std::ifstream in(path, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return gm::Json{
        {"path", path}, {"width", size.x}, {"height", size.y}, {"png", gm::Base64(png)}};
  });
}

}  // namespace

extern "C" {

// One request line of the automation driver to its reply line; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* gm_driver_line(const char* line) {
  static std::string reply;
  // Touches that came since the last frame reach the game before the request, as they would
  // before a frame.
  page->window->TakeInput(*page->engine);
  const auto frameBefore = page->engine->time().frameCount;
  reply = page->driver->ReplyLine(line);
  page->steered = page->steered || page->engine->time().frameCount != frameBefore;
  page->mirror->Flush();
  if (page->driver->quitRequested()) Stop();
  return reply.c_str();
}

// What the page tells the game: 0 hidden, 1 shown again, 2 the browser's back. Returns 1 when
// the game took the back itself (a panel closed), 0 when it is the page's to leave.
EMSCRIPTEN_KEEPALIVE int gm_page_event(int kind) {
  if (!page || !page->window) return 0;
  switch (kind) {
    case 0:
    case 1:
      page->window->SetHidden(kind == 0, *page->engine);
      return 1;
    case 2:
      return gm::BackButton::Press(page->engine->world()) ? 1 : 0;
    default:
      return 0;
  }
}

// What the frame log has written so far is in the page's files (a measurement reads it).
EMSCRIPTEN_KEEPALIVE void gm_frame_log_flush() { std::fflush(nullptr); }

// The page could not keep the save (storage refused or full).
EMSCRIPTEN_KEEPALIVE void gm_save_mirror_failed() {
  if (page && page->mirror) page->mirror->Failed();
}
}

int main() {
  page = new Page;
  try {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      throw std::runtime_error(fmt::format("no canvas: {}", SDL_GetError()));
    }
    gm::EngineConfig config;
    config.dataDir = kDataDir;
    config.storeFile = kSaveFile;
    config.seed = std::random_device{}();
    const gm::GameConfig game = gm::LoadGameConfig(config.dataDir);
    // A page keeps no window state (the browser sizes the canvas); the icon is the page's.
    page->window = std::make_unique<gm::WindowApp>(
        gm::WindowSetup{config.dataDir / "icon.svg", std::filesystem::path()}, page->deviceLog);
    // The browser lets sound start only after the first touch (the page resumes it then).
    std::unique_ptr<gm::AudioBackend> audio = gm::SdlAudio::Open(page->deviceLog);
    page->engine = std::make_unique<gm::Engine>(config, std::move(audio));
    gm::Engine& engine = *page->engine;
    gm::RegisterGameTypes(engine.types());
    page->mirror = std::make_unique<gm::SaveMirror>(engine);
    engine.platform().systemLanguage = gm::QuerySystemLanguage(gm::StartsInItself);
    engine.LoadSceneNow(game.firstScene);
    page->window->Begin(engine, page->options);
    if (emscripten_run_script_int("/[?&]frame-log/.test(location.search) ? 1 : 0")) {
      page->frameLog = std::make_unique<gm::FrameLog>(kFrameLogFile);
      page->options.frameLog = page->frameLog.get();
    }
    if (emscripten_run_script_int("/[?&]autoplay/.test(location.search) ? 1 : 0")) {
      page->autoplayer = std::make_unique<gm::AutoPlayer>(engine, std::cout);
    }
    page->driver = std::make_unique<gm::Driver>(engine);
    AddPageOperations(*page->driver, *page);
    gm_page_ready();
  } catch (const gm::DataError& e) {
    ShowFailure(fmt::format("bad data: {}", e.what()));
    return 1;
  } catch (const std::exception& e) {
    ShowFailure(e.what());
    return 1;
  }
  emscripten_set_main_loop(AnimationFrame, 0, false);
  return 0;
}
