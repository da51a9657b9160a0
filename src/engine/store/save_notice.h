#pragma once

#include <string>
#include <string_view>

#include "engine/engine_system.h"

namespace gm {

class Engine;
class GameObject;

// Tells the player, once a run, that progress could not be saved: after the frame in which a
// save first failed it puts the resource "Engine/SaveNotice" (a canvas over every scene with one
// line of keyed text) on screen for a few seconds of real time, in the window and headless
// alike. The store's own log line says what failed and where; a platform that knows more (a
// browser that keeps no storage) tells it with a text key of its own.
class SaveNotice : public EngineSystem {
 public:
  static constexpr std::string_view kResource = "Engine/SaveNotice";
  static constexpr std::string_view kObjectName = "SaveNotice";
  static constexpr float kSeconds = 8;
  static constexpr std::string_view kFailedKey = "engine.saveFailed";

  explicit SaveNotice(Engine& engine) : engine_(engine) {}
  // A save failed; the notice shows after the current frame, with the text of `key` (the first
  // report of a run decides).
  void Report(std::string_view key = kFailedKey) {
    if (!failed_) key_ = key;
    failed_ = true;
  }
  bool shown() const { return shown_; }

  void AfterFrame() override;

 private:
  Engine& engine_;
  bool failed_ = false;
  std::string key_;
  bool shown_ = false;
  float left_ = 0;
  GameObject* notice_ = nullptr;
};

}  // namespace gm
