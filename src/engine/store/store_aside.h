#pragma once

#include <filesystem>

namespace gm {

// Renames an unreadable save file, with its -wal/-shm/-journal companions, to
// "<file>.broken-<local date>-<time>[-n]" next to it, never replacing an earlier one.
// Returns the new path of `file`. Companions left without their file are moved the same way.
// Throws std::runtime_error when a rename fails.
std::filesystem::path MoveAside(const std::filesystem::path& file);

}  // namespace gm
