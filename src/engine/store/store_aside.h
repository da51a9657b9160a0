#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace gm {

// SQLite keeps part of a database in these; they only make sense next to their main file.
inline constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

// `file` with `suffix` added to its name ("save.db" + "-wal").
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix);
// Whether anything, even a broken link, stands at `file`.
bool Present(const std::filesystem::path& file);

// Renames an unreadable save file, with its -wal/-shm/-journal companions, to
// "<file>.broken-<local date>-<time>[-n]" next to it, never replacing an earlier one.
// Returns the new path of `file`. Companions left without their file are moved the same way.
// Throws std::runtime_error when a rename fails.
std::filesystem::path MoveAside(const std::filesystem::path& file);

}  // namespace gm
