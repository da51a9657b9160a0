#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gm {

// Looks through the write-ahead log beside a save, `log` ("<file>-wal"), for damage that would
// make SQLite drop committed changes without a word: SQLite stops reading a log at its first
// frame whose checksum fails (and reads none of it when the header's fails), so one bad byte
// loses every change after it. Returns what was found, or nothing when the log is sound, absent
// or empty. Frames left over from earlier rounds of the log, and those of a change that was never
// committed, are not damage. Only for a log no other connection is writing.
std::optional<std::string> DamageInLog(const std::filesystem::path& log);

}  // namespace gm
