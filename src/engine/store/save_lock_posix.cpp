/*
 * Takes an exclusive lock on a file beside the save and holds it through an open descriptor for
 * the lifetime of the SaveLock. Take never waits: it returns an outcome for a lock held elsewhere
 * or a refused write, and throws for other errors.
 */
#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/std.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/store/save_lock.h"

namespace gm {

SaveLock::Attempt SaveLock::Take(const std::filesystem::path& storeFile) {
  std::filesystem::path lockFile = storeFile;
  lockFile += ".lock";
  // Close-on-exec: a browser started from the game must not keep the save locked after it.
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
    // Copied first, since the calls that build the message may change errno.
    const int error = errno;
    return Attempt{
        Outcome::kReadOnly, nullptr,
        fmt::format("{} cannot be written: {}", storeFile.parent_path(), std::strerror(error))};
  }
  if (fd < 0) {
    throw std::runtime_error(fmt::format("cannot open save store {}: cannot make its lock {}: {}",
                                         storeFile, lockFile, std::strerror(errno)));
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Attempt{Outcome::kInUse, nullptr, {}};
    throw std::runtime_error(fmt::format("cannot open save store {}: cannot lock {}: {}", storeFile,
                                         lockFile, std::strerror(error)));
  }
  return Attempt{Outcome::kHeld, std::unique_ptr<SaveLock>(new SaveLock(fd)), {}};
}

// Closing the descriptor releases the lock. The ".lock" file stays on disk, so its presence alone
// does not mean the save is in use.
SaveLock::~SaveLock() { ::close(handle_); }

}  // namespace gm
