#pragma once

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gm::sqlite {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A failed SQLite call; `code` is the primary result code (SQLITE_CORRUPT, SQLITE_BUSY, ...).
// `cannotWrite`: the file or its folder refuses writes (a read-only disk, no permission).
class Error : public std::runtime_error {
 public:
  Error(int code, const std::string& message, bool cannotWrite = false)
      : std::runtime_error(message), code(code), cannotWrite(cannotWrite) {}
  int code;
  bool cannotWrite;
};

// Each throws Error naming `db`'s last error.
Statement Prepare(sqlite3* db, const char* sql, unsigned flags = 0);
void Exec(sqlite3* db, const char* sql);
[[noreturn]] void Throw(sqlite3* db, int rc);
// True when `rc` says that the file or its folder cannot be written.
bool CannotWrite(sqlite3* db, int rc);
// What went wrong in words a player can act on (the disk is full, cannot be written, ...),
// then SQLite's own code.
std::string Explain(sqlite3* db, int rc);

// Settings for reading a file that may come from anywhere: SQLite's defensive mode, a schema
// that may not run functions with side effects, and cell sizes checked as pages are read.
void Harden(sqlite3* db);

// "" for SQL NULL.
std::string_view ColumnText(sqlite3_stmt* statement, int column);

// Binds text that may come from an empty std::string_view (null data would bind SQL NULL).
int BindText(sqlite3_stmt* statement, int index, std::string_view text);

}  // namespace gm::sqlite
