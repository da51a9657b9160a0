#pragma once

#include <filesystem>
#include <optional>

#include "engine/store/store_read.h"

namespace gm {

// Writes a save store holding `entries` and puts it at `file`. It is made whole beside it
// ("<file>.new", then "<file>.ready") and only then renamed into place, so that a kill never
// leaves a store cut short under the real name. What was at `file` is moved aside first (see
// MoveAside). Returns where that went, if anything was there. Without `flush` nothing waits
// for the disk (a save thrown away afterwards). Throws std::runtime_error.
std::optional<std::filesystem::path> WriteNewStore(const std::filesystem::path& file,
                                                   const StoreEntries& entries, bool flush = true);

// Completes what a killed WriteNewStore left: a ready store goes into place, a half-made one
// is removed. Returns where what it replaced went. Throws std::runtime_error.
std::optional<std::filesystem::path> FinishNewStore(const std::filesystem::path& file);

// The save at `file` as it is now, for a game that cannot write it: read through a read-only
// connection or, when SQLite cannot open it in place (a read-only disk without the log's index
// file), from a copy in memory. Empty contents with `noSave` when neither works.
SaveContents ReadSnapshot(const std::filesystem::path& file);

}  // namespace gm
