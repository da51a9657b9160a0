#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace gm {

// Keeps a second game off a save while one plays on it: two games writing one save would
// each overwrite the other's coins. The desktop holds an advisory lock on "<file>.lock"
// beside the save, which the system lets go when the game ends, however it ends; another
// platform may hold its own kind of lock behind the same calls.
class SaveLock {
 public:
  enum class Outcome {
    kHeld,      // this game has the save
    kInUse,     // another game has it
    kReadOnly,  // the save's folder cannot be written
  };
  struct Attempt {
    Outcome outcome = Outcome::kHeld;
    std::unique_ptr<SaveLock> lock;  // while held
    std::string why;                 // for kReadOnly: what refused the write
  };

  static Attempt Take(const std::filesystem::path& storeFile);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  explicit SaveLock(int handle) : handle_(handle) {}
  int handle_;
};

}  // namespace gm
