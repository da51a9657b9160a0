#pragma once

namespace gm {

struct StoreOptions {
  // fsync the log on every commit: survives power loss, not only a killed process, at the
  // cost of a disk flush per set (see bench/store_bench.cpp for both figures).
  bool fullSync = false;
  // Never flush to disk, only hand each commit to the OS (it still survives a killed
  // process): for saves thrown away afterwards, such as a test's.
  bool unsynced = false;
};

}  // namespace gm
