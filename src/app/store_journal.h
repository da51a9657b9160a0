#pragma once

#include <filesystem>

#include "engine/store/store.h"

namespace gm {

// Writes every step of every store change to `file` as one JSON line, straight to the file
// with no buffer in the process: a line there was written before the process died, so a
// killed run's journal tells which changes the game was told were saved. Throws
// std::runtime_error when the file cannot be created.
class StoreJournal {
 public:
  StoreJournal(KeyValueStore& store, const std::filesystem::path& file);
  ~StoreJournal();
  StoreJournal(const StoreJournal&) = delete;
  StoreJournal& operator=(const StoreJournal&) = delete;

 private:
  KeyValueStore& store_;
  int fd_;
};

}  // namespace gm
