/*
 * Hangs a tracer on the store that turns each reported step into a JSON line and writes it to a
 * descriptor opened for the journal's lifetime. An earlier journal at the same path is emptied on
 * opening.
 */
#include "app/store_journal.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace gm {

namespace {

const char* StepName(KeyValueStore::Step step) {
  switch (step) {
    case KeyValueStore::Step::kBegins:
      return "begins";
    case KeyValueStore::Step::kSet:
      return "set";
    case KeyValueStore::Step::kDeletedAll:
      return "deleted_all";
    case KeyValueStore::Step::kCommitted:
      return "committed";
    case KeyValueStore::Step::kRolledBack:
      return "rolled_back";
  }
  return "?";
}

}  // namespace

StoreJournal::StoreJournal(KeyValueStore& store, const std::filesystem::path& file)
    : store_(store), fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {
  if (fd_ < 0) {
    throw std::runtime_error(
        fmt::format("cannot write the store journal {}: {}", file.string(), std::strerror(errno)));
  }
  // The descriptor is captured by value, so the tracer does not depend on the journal object's
  // address.
  store_.SetTracer([fd = fd_](KeyValueStore::Step step, std::string_view key,
                              const KeyValueStore::Value* value) {
    nlohmann::json line{{"step", StepName(step)}};
    if (value) {
      line["key"] = key;
      if (const int* number = std::get_if<int>(value)) {
        line["int"] = *number;
      } else {
        line["text"] = std::get<std::string>(*value);
      }
    }
    // Text that is not valid UTF-8 gets replacement characters; by default dump would throw, here
    // in the middle of a store step.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // One write per line: a kill leaves whole lines, at most the last one cut.
    for (std::size_t done = 0; done < text.size();) {
      // A write may take only part of the line, so the loop goes on from done. An interrupted call
      // is repeated; another failure drops the rest of the line and lets the store carry on.
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  });
}

StoreJournal::~StoreJournal() {
  // Before the close, or a later step would write to a closed descriptor or to another file that
  // got its number. The store must therefore outlive the journal.
  store_.SetTracer(nullptr);
  ::close(fd_);
}

}  // namespace gm
