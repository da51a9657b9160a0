#include "engine/store/store_file.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include <array>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/store/store_aside.h"
#include "engine/store/store_schema.h"
#include "engine/store/store_sqlite.h"

namespace gm {

namespace fs = std::filesystem;

namespace {

// No save comes near this; a bigger file on a disk the game cannot write is not read at all.
constexpr std::uintmax_t kMaxSnapshotBytes = 64u << 20;

void Remove(const fs::path& file) {
  std::error_code error;
  fs::remove(file, error);
  if (error) throw std::runtime_error(fmt::format("cannot remove {}: {}", file, error.message()));
}

void RemoveWithCompanions(const fs::path& file) {
  Remove(file);
  for (const char* companion : kCompanions) Remove(WithSuffix(file, companion));
}

void Rename(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) {
    throw std::runtime_error(fmt::format("cannot rename {} to {}: {}", from, to, error.message()));
  }
}

void Fill(sqlite3* db, const StoreEntries& entries, bool flush) {
  if (!flush) sqlite::Exec(db, "PRAGMA synchronous=OFF");
  sqlite::Exec(db, "PRAGMA journal_mode=WAL");
  sqlite::Exec(db, "BEGIN");
  sqlite::Exec(db, store_schema::kCreateEntries);
  sqlite::Exec(db, store_schema::kCreateCopies);
  sqlite::Statement entry = sqlite::Prepare(db, store_schema::kUpsertEntry);
  sqlite::Statement copy = sqlite::Prepare(db, store_schema::kUpsertCopy);
  for (const auto& [key, value] : entries) {
    for (sqlite3_stmt* row : {entry.get(), copy.get()}) {
      int rc = store_schema::BindRow(row, key, value, row == copy.get());
      if (rc == SQLITE_OK) rc = sqlite3_step(row);
      if (rc != SQLITE_DONE) sqlite::Throw(db, rc);
      sqlite3_reset(row);
    }
  }
  sqlite::Exec(db, "COMMIT");
}

// Makes the store at "<file>.new" and, once it is whole and alone in its file (the log folded
// in on close), renames it "<file>.ready".
void MakeReady(const fs::path& file, const StoreEntries& entries, bool flush) {
  const fs::path made = WithSuffix(file, ".new");
  RemoveWithCompanions(made);
  {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(
        made.c_str(), &raw,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
        nullptr);
    sqlite::Db db(raw);
    if (rc != SQLITE_OK) sqlite::Throw(raw, rc);
    Fill(raw, entries, flush);
    if (sqlite3_close(db.release()) != SQLITE_OK) {
      throw std::runtime_error(fmt::format("cannot finish {}", made));
    }
  }
  if (Present(WithSuffix(made, "-wal"))) {
    throw std::runtime_error(fmt::format("cannot finish {}: its log was not folded in", made));
  }
  Rename(made, WithSuffix(file, ".ready"));
}

}  // namespace

std::optional<fs::path> FinishNewStore(const fs::path& file) {
  RemoveWithCompanions(WithSuffix(file, ".new"));
  const fs::path ready = WithSuffix(file, ".ready");
  if (!Present(ready)) return std::nullopt;
  // Whatever is at the name (a damaged store, or companions without their file) is kept aside,
  // never thrown away.
  std::optional<fs::path> aside;
  if (Present(file) || Present(WithSuffix(file, "-wal")) || Present(WithSuffix(file, "-journal"))) {
    aside = MoveAside(file);
  }
  Remove(WithSuffix(file, "-shm"));  // an index of a log that is gone; never worth keeping
  Rename(ready, file);
  return aside;
}

std::optional<fs::path> WriteNewStore(const fs::path& file, const StoreEntries& entries,
                                      bool flush) {
  MakeReady(file, entries, flush);
  return FinishNewStore(file);
}

namespace {

std::optional<SaveContents> ReadInPlace(const fs::path& file) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
  sqlite::Db db(raw);
  if (rc != SQLITE_OK) return std::nullopt;
  sqlite::Harden(raw);
  try {
    return ReadSave(raw);
  } catch (const sqlite::Error&) {
    return std::nullopt;
  }
}

std::optional<SaveContents> ReadCopyInMemory(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error || size < 100 || size > kMaxSnapshotBytes || !fs::is_regular_file(file, error)) {
    return std::nullopt;
  }
  auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(size));
  if (!bytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(size))) {
    sqlite3_free(bytes);
    return std::nullopt;
  }
  // A store in write-ahead-log mode says so in these two bytes; a copy in memory has no log
  // and is read as a plain database.
  if (bytes[18] == 2) bytes[18] = 1;
  if (bytes[19] == 2) bytes[19] = 1;
  sqlite3* raw = nullptr;
  sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite::Db db(raw);
  if (!raw || sqlite3_deserialize(raw, "main", bytes, static_cast<sqlite3_int64>(size),
                                  static_cast<sqlite3_int64>(size),
                                  SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
                  SQLITE_OK) {
    if (!raw) sqlite3_free(bytes);
    return std::nullopt;
  }
  sqlite::Harden(raw);
  try {
    return ReadSave(raw);
  } catch (const sqlite::Error&) {
    return std::nullopt;
  }
}

}  // namespace

SaveContents ReadSnapshot(const fs::path& file) {
  if (auto contents = ReadInPlace(file)) return *std::move(contents);
  if (auto contents = ReadCopyInMemory(file)) return *std::move(contents);
  SaveContents none;
  none.noSave = true;
  return none;
}

}  // namespace gm
