#pragma once

#include <filesystem>

#include "engine/engine_system.h"

namespace gm {

class Engine;

// Keeps the save store's files in the browser's storage (IndexedDB), where a page's own files
// do not last: at the end of every frame in which the store committed a change, the store's file
// and its write-ahead log are copied there together in one transaction, so that a reload or a
// closed tab finds coins and what they bought together or neither. The page puts the copy back
// before the game starts. When the page may not write (another tab of the game holds the save,
// or the browser keeps no storage) the game plays on and says once, and why, that progress is
// not saved.
class SaveMirror : public EngineSystem {
 public:
  explicit SaveMirror(Engine& engine);
  ~SaveMirror() override;
  SaveMirror(const SaveMirror&) = delete;
  SaveMirror& operator=(const SaveMirror&) = delete;

  void AfterFrame() override { Flush(); }
  // Copies the files now if the store changed since the last copy (the driver's requests come
  // between frames).
  void Flush();
  // The page could not keep a copy (storage refused or full).
  void Failed();

  // What the page says of its storage at the start.
  enum State { kWritable = 0, kAnotherTab = 1, kNoStorage = 2 };

 private:
  Engine& engine_;
  std::filesystem::path file_;
  bool changed_ = false;
};

}  // namespace gm
