#include "engine/engine.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_recording.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_builder.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/web_address.h"
#include "engine/scene/builtin_types.h"
#include "engine/store/save_notice.h"
#include "engine/store/store.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_input_router.h"

namespace gm {

GameObject* LiveContext::ResolveObject(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  GameObject* found = world_->FindPath(path);
  if (!found) throw DataError(fmt::format("no object at path \"{}\"", path));
  return found;
}

std::string LiveContext::PathOf(const GameObject& object) { return world_->PathOf(object); }

Engine::Engine(EngineConfig config, std::unique_ptr<AudioBackend> audio)
    : config_(std::move(config)),
      log_(config_.logEcho),
      random_(config_.seed),
      resources_(config_.dataDir),
      localization_(config_.dataDir / "lang", log_),
      web_(MakeWebClient()),
      audio_(audio ? std::move(audio) : std::make_unique<RecordingAudio>()),
      live_(worldRef_, resources_) {
  store_ = KeyValueStore::Open(config_.storeFile, log_, config_.storeOptions);
  // Until the app gives the platform a way to open links, a link only leaves a log line.
  platform_.openUrl = [this](std::string_view url) {
    if (const std::string why = WhyNotOpened(url, platform_.linkHosts); !why.empty()) {
      log_.Line(fmt::format("platform: refused to open {}: {}", ClipText(url, 200), why));
    } else {
      log_.Line(fmt::format("platform: no browser in this run; not opened: {}", url));
    }
    return false;
  };
  scheduler_ = std::make_unique<Scheduler>(live_, lanes_);
  world_ = std::make_unique<World>(*this, types_);
  worldRef_ = world_.get();
  RegisterBuiltinTypes(types_);
  physics_ = std::make_unique<PhysicsSystem>(*world_, PhysicsSettings::Load(config_.dataDir));
  AddSystem(physics_.get());
  // Taps reach buttons before any component sees the frame's touches.
  ui_ = std::make_unique<UiInputRouter>(*this);
  focus_ = std::make_unique<UiFocus>(*this);
  // A failed save is told to the player on screen, not only in the log.
  saveNotice_ = std::make_unique<SaveNotice>(*this);
  AddSystem(saveNotice_.get());
  store_->SetFailureListener([this](const std::string&, KeyValueStore::Failure how) {
    saveNotice_->Report(how == KeyValueStore::Failure::kUndone ? SaveNotice::Kind::kUndone
                                                               : SaveNotice::Kind::kSaveFailed);
  });
  switch (store_->start()) {
    case KeyValueStore::Start::kOpened:
      break;
    case KeyValueStore::Start::kRepaired:
      saveNotice_->Report(SaveNotice::Kind::kRepaired);
      break;
    case KeyValueStore::Start::kStartedAgain:
      saveNotice_->Report(SaveNotice::Kind::kStartedAgain);
      break;
    case KeyValueStore::Start::kInUse:
      saveNotice_->Report(SaveNotice::Kind::kInUse);
      break;
    case KeyValueStore::Start::kReadOnly:
      saveNotice_->Report(SaveNotice::Kind::kReadOnly);
      break;
  }
  // Templates are checked the first time anything names them, before any copy is made.
  // A template read while another is checked is part of it: the chain of a cycle starts there.
  resources_.SetTemplateValidator([this](const Template& t) {
    SceneBuilder builder(*world_, resources_);
    builder.SetOuterTemplates(checking_);
    builder.SetCheckData(false);
    checking_.push_back(t.name);
    try {
      builder.BuildTree(t.root, t.file.string(), t.name);
    } catch (...) {
      checking_.pop_back();
      throw;
    }
    checking_.pop_back();
  });
}

Engine::~Engine() {
  // Destroy callbacks still reach every service, the world included.
  world_->DestroyAll();
  store_->SetFailureListener(nullptr);
  RemoveSystem(saveNotice_.get());
  saveNotice_.reset();
  focus_.reset();
  ui_.reset();
  physics_.reset();
  world_.reset();
  worldRef_ = nullptr;
}

void Engine::LoadSceneNow(std::string_view name) {
  const auto file = resources_.DataFile("scenes", name, ".json");
  const Json doc = ReadJsonFile(file);
  SceneBuilder builder(*world_, resources_);
  ObjectTree tree = builder.BuildScene(doc, file.string());
  world_->ClearScene();
  lanes_.ReleaseAll();
  sceneName_ = std::string(name);
  ++sceneLoads_;
  world_->Adopt(std::move(tree));
  // A scene load's frame may take longer than a frame of play: the store's disk work goes here.
  store_->Checkpoint();
}

GameObject& Engine::Spawn(const Json& entry, const std::string& label, std::string name,
                          const Vec3* position, GameObject* parent) {
  SceneBuilder builder(*world_, resources_);
  ObjectTree tree = builder.BuildTree(entry, label);
  GameObject& root = *tree.roots.front();
  root.SetName(std::move(name));
  if (position) root.transform().SetLocalPosition(*position);
  world_->Adopt(std::move(tree), parent);
  return root;
}

GameObject& Engine::Instantiate(const Template& from, GameObject* parent) {
  const std::string base = from.name.substr(from.name.find_last_of('/') + 1);
  return Spawn(from.root, from.file.string(), base + "(Clone)", nullptr, parent);
}

GameObject& Engine::Instantiate(const Template& from, const Vec3& position, GameObject* parent) {
  const std::string base = from.name.substr(from.name.find_last_of('/') + 1);
  return Spawn(from.root, from.file.string(), base + "(Clone)", &position, parent);
}

GameObject& Engine::Instantiate(GameObject& original, GameObject* parent) {
  const Json entry = SceneBuilder::Serialize(original, *world_, resources_);
  return Spawn(entry, "copy of " + world_->PathOf(original), original.name() + "(Clone)", nullptr,
               parent);
}

void Engine::Frame(float realDt) {
  realDt = std::clamp(realDt, 0.0f, config_.maxFrameTime);
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDt;
  time_.deltaTime = realDt * time_.timeScale;
  time_.time += time_.deltaTime;
  lanes_.Advance(time_.deltaTime);
  audio_->SetFrame(time_.frameCount);
  input_.BeginFrame();
  for (EngineSystem* s : systems_) s->BeforeFrame();

  world_->RunStarts();

  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  const double fixed = time_.fixedDeltaTime;
  while (fixedAccumulator_ + 1e-9 >= fixed && steps < config_.maxFixedStepsPerFrame) {
    time_.inFixedStep = true;
    world_->RunFixedUpdate();
    for (EngineSystem* s : systems_) s->AfterFixedUpdate(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    fixedAccumulator_ -= fixed;
    ++steps;
  }
  // What a long frame could not step is dropped rather than carried into a spiral.
  if (steps == config_.maxFixedStepsPerFrame)
    fixedAccumulator_ = std::min(fixedAccumulator_, fixed);

  world_->RunUpdate();
  scheduler_->Tick(time_.frameCount);
  world_->RunLateUpdate();
  for (EngineSystem* s : systems_) s->AfterFrame();
  world_->EndOfFrame(time_.time);

  if (!pendingScene_.empty()) {
    const std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    // The new scene is drawn after this frame: its objects start first, so that no frame
    // shows them as they stand in the file.
    if (LoadPendingScene(next)) world_->RunStarts();
  }
}

// A scene asked for while the game runs that has no file is a mistake in a button or a call,
// not in the data being played: the player stays where they are. A scene file that exists
// but is broken still stops the game with its message.
bool Engine::LoadPendingScene(const std::string& name) {
  std::string missing;
  try {
    const auto file = resources_.DataFile("scenes", name, ".json");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) missing = file.string() + " does not exist";
  } catch (const DataError& e) {
    missing = e.what();
  }
  if (!missing.empty()) {
    log_.Line(fmt::format("LoadScene: no scene \"{}\" ({}); staying in \"{}\"", name, missing,
                          sceneName_));
    return false;
  }
  LoadSceneNow(name);
  return true;
}

}  // namespace gm
