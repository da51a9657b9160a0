#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine_system.h"

namespace gm {

class Engine;
class GameObject;

// Tells the player what became of their save: after the frame in which it was reported it
// puts the resource "Engine/SaveNotice" (a canvas over every scene with one line of keyed
// text) on screen for a few seconds of real time, in the window and headless alike, one
// notice after another. The store's own log line says what happened and where.
class SaveNotice : public EngineSystem {
 public:
  enum class Kind {
    kSaveFailed,    // a change could not be saved; it is kept to be saved later (once a run)
    kUndone,        // a purchase could not be saved and was undone (each time)
    kRepaired,      // the save was damaged and has been repaired
    kStartedAgain,  // the save could not be read; a new one was begun
    kReadOnly,      // the save cannot be written; nothing will be saved
    kInUse,         // another copy of the game has the save; nothing will be saved
    // In a page: another tab of the game has the save; nothing here is saved (once a run).
    kOtherTab,
    // In a page: the browser keeps no storage (private browsing, full); nothing is saved
    // (once a run).
    kStorageRefused,
  };
  static constexpr std::array<Kind, 8> kKinds = {
      Kind::kSaveFailed, Kind::kUndone, Kind::kRepaired, Kind::kStartedAgain,
      Kind::kReadOnly,   Kind::kInUse,  Kind::kOtherTab, Kind::kStorageRefused};
  static constexpr std::string_view kResource = "Engine/SaveNotice";
  static constexpr std::string_view kObjectName = "SaveNotice";
  static constexpr std::string_view kLinePath = "SaveNotice/Band/Line";
  static constexpr float kSeconds = 8;
  static std::string_view TextKey(Kind kind);

  explicit SaveNotice(Engine& engine) : engine_(engine) {}
  // Shows after the current frame, once the notices before it are done; one already waiting or
  // on screen is not repeated.
  void Report(Kind kind);

  void AfterFrame() override;

 private:
  void Show(Kind kind);

  Engine& engine_;
  std::vector<Kind> waiting_;
  std::vector<Kind> toldOnce_;  // the kinds told once a run that have been
  std::optional<Kind> showing_;
  float left_ = 0;
  GameObject* notice_ = nullptr;
};

}  // namespace gm
