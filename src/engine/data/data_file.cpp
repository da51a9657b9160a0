/*
 * Loads a whole regular file into a string, with a limit on its size. The file is opened first and
 * then examined through its descriptor, so the checks and the reads concern the same file even if
 * the path changes meanwhile. Each failure leaves as a DataError that starts with the file's name.
 */
#include "engine/data/data_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/data/data_error.h"

namespace gm {

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Not copyable: a second owner would close the same descriptor again.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string ReadDataFile(const std::filesystem::path& file, std::size_t maxBytes) {
  const std::string name = file.string();
  // Non-blocking, so that opening a FIFO returns at once; only its kind is looked at then.
  const Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    throw DataError(fmt::format("{}: cannot be opened ({})", name, std::strerror(errno)));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    throw DataError(fmt::format("{}: cannot be read ({})", name, std::strerror(errno)));
  }
  if (!S_ISREG(info.st_mode)) {
    throw DataError(fmt::format("{}: is {}, not a data file", name, KindOf(info.st_mode)));
  }
  auto tooBig = [&](std::size_t size) {
    return DataError(
        fmt::format("{}: {} bytes, more than the {} a data file may hold", name, size, maxBytes));
  };
  if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    throw tooBig(static_cast<std::size_t>(info.st_size));
  }
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t got = 0;
  // A file that grows while it is read is read only as far as the limit allows.
  for (;;) {
    // The size from fstat is only a first guess, so a full buffer grows and the loop goes on until
    // read returns 0. For 100 bytes the buffer goes from 100 to 4196, and the next read finds the
    // end. The cap of maxBytes + 1 lets a file of exactly maxBytes pass, while one byte more fills
    // the buffer and is refused.
    if (got == text.size()) {
      if (text.size() > maxBytes) throw tooBig(text.size());
      text.resize(std::min(maxBytes + 1, text.size() + 4096));
    }
    const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw DataError(fmt::format("{}: cannot be read ({})", name, std::strerror(errno)));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return text;
}

}  // namespace gm
