#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/data/resources.h"
#include "engine/data/value_context.h"
#include "engine/engine_system.h"
#include "engine/platform/clock.h"
#include "engine/platform/device_controls.h"
#include "engine/platform/input.h"
#include "engine/platform/localization.h"
#include "engine/platform/platform.h"
#include "engine/platform/web_request.h"
#include "engine/scene/type_info.h"
#include "engine/scene/world.h"
#include "engine/store/store_options.h"
#include "engine/time/scheduler.h"
#include "engine/time/time.h"
#include "engine/time/time_lanes.h"

namespace gm {

class KeyValueStore;
class PhysicsSystem;
class SaveNotice;
class UiFocus;
class UiInputRouter;

struct EngineConfig {
  std::filesystem::path dataDir;
  std::filesystem::path storeFile;
  StoreOptions storeOptions;
  std::uint64_t seed = 0;
  // A long frame runs at most this many fixed steps; the rest of its time is dropped.
  int maxFixedStepsPerFrame = 8;
  // Real frame time is clamped to this, so that a stall cannot jump the game ahead.
  float maxFrameTime = 0.1f;
  // The least level of log line echoed to stderr.
  LogLevel logEcho = LogLevel::kWarning;
};

// Lookups and writes against the live world, inactive objects included.
class LiveContext : public ValueContext {
 public:
  LiveContext(World*& world, Resources& resources) : world_(world), resources_(resources) {}
  GameObject* ResolveObject(std::string_view path) override;
  std::string PathOf(const GameObject& object) override;
  Resources& resources() override { return resources_; }

 private:
  World*& world_;
  Resources& resources_;
};

// The engine's services and the frame loop.
class Engine {
 public:
  explicit Engine(EngineConfig config, std::unique_ptr<AudioBackend> audio = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  TypeRegistry& types() { return types_; }
  World& world() { return *world_; }
  Scheduler& scheduler() { return *scheduler_; }
  Time& time() { return time_; }
  TimeLanes& lanes() { return lanes_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Clock& clock() { return clock_; }
  Input& input() { return input_; }
  // Keys and game controllers, turned into the input's steering and actions.
  DeviceControls& controls() { return controls_; }
  // Which button the keys are on.
  UiFocus& focus() { return *focus_; }
  Resources& resources() { return resources_; }
  KeyValueStore& store() { return *store_; }
  AudioBackend& audio() { return *audio_; }
  Platform& platform() { return platform_; }
  Localization& localization() { return localization_; }
  WebClient& web() { return *web_; }
  PhysicsSystem& physics() { return *physics_; }
  UiInputRouter& ui() { return *ui_; }
  SaveNotice& saveNotice() { return *saveNotice_; }
  ValueContext& live() { return live_; }
  const EngineConfig& config() const { return config_; }

  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }

  // Switches scene at the end of the current frame. A scene that does not exist is logged and
  // the current one stays.
  void LoadScene(std::string_view name) { pendingScene_ = name; }
  // Switches now (outside a frame): builds the new scene, and only when that succeeded
  // destroys the old one and runs the new creation steps. Throws DataError.
  void LoadSceneNow(std::string_view name);
  const std::string& sceneName() const { return sceneName_; }
  // Scenes loaded so far (a frame that loaded one shows it as a change).
  std::uint64_t sceneLoads() const { return sceneLoads_; }

  // Copies a template (named NAME(Clone)) or a live object (named after it, plus "(Clone)").
  GameObject& Instantiate(const Template& from, GameObject* parent = nullptr);
  GameObject& Instantiate(const Template& from, const Vec3& position, GameObject* parent = nullptr);
  GameObject& Instantiate(GameObject& original, GameObject* parent = nullptr);

  // One frame of `realDt` real seconds.
  void Frame(float realDt);

  // Systems are owned elsewhere and must outlive their registration.
  void AddSystem(EngineSystem* system) { systems_.push_back(system); }
  void RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

 private:
  bool LoadPendingScene(const std::string& name);
  EngineConfig config_;
  Log log_;
  TypeRegistry types_;
  Time time_;
  TimeLanes lanes_;
  Platform platform_;
  Clock clock_;
  Random random_;
  Input input_;
  DeviceControls controls_{input_};
  Resources resources_;
  Localization localization_;
  std::unique_ptr<WebClient> web_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<AudioBackend> audio_;
  World* worldRef_ = nullptr;
  LiveContext live_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<World> world_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<UiInputRouter> ui_;
  std::unique_ptr<UiFocus> focus_;
  std::unique_ptr<SaveNotice> saveNotice_;
  std::vector<EngineSystem*> systems_;
  double fixedAccumulator_ = 0;
  std::string sceneName_;
  std::string pendingScene_;
  std::vector<std::string> checking_;  // templates being checked, outermost first
  std::uint64_t sceneLoads_ = 0;

  GameObject& Spawn(const Json& tree, const std::string& label, std::string name,
                    const Vec3* position, GameObject* parent);
};

}  // namespace gm
