/*
 * Turns failed SQLite calls into Error exceptions and wraps the calls that handle text. Prepare
 * and Exec pass a bad code to Throw, which takes the message from Explain and the flag from
 * CannotWrite. Both consult the connection's last error, so they must run before another call on
 * the same `db` replaces it.
 */
#include "engine/store/store_sqlite.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace gm::sqlite {

std::string Explain(sqlite3* db, int rc) {
  // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE, 778, gives 10,
  // SQLITE_IOERR.
  const int primary = rc & 0xff;
  const int system = db ? sqlite3_system_errno(db) : 0;
  const std::string detail = fmt::format("{}, SQLite code {}", sqlite3_errstr(rc), rc);
  // The system's own error counts too, since a full disk can surface as a plain I/O error.
  if (primary == SQLITE_FULL || system == ENOSPC) {
    return fmt::format("the disk is full ({})", detail);
  }
  if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY ||
      primary == SQLITE_PERM) {
    const char* what = primary == SQLITE_IOERR ? "the disk could not be read or written"
                                               : "the file could not be opened for writing";
    if (system != 0) return fmt::format("{}: {} ({})", what, std::strerror(system), detail);
    return fmt::format("{} ({})", what, detail);
  }
  return fmt::format("{} (SQLite code {})", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

bool CannotWrite(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_READONLY) return true;
  const int system = db ? sqlite3_system_errno(db) : 0;
  // These codes have other causes as well, such as a failing disk or a missing folder, so the
  // system error has to confirm that writing was refused.
  return (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_PERM) &&
         (system == EROFS || system == EACCES || system == EPERM);
}

void Throw(sqlite3* db, int rc) { throw Error(rc & 0xff, Explain(db, rc), CannotWrite(db, rc)); }

Statement Prepare(sqlite3* db, const char* sql, unsigned flags) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) Throw(db, rc);
  return statement;
}

void Exec(sqlite3* db, const char* sql) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Throw(db, rc);
}

void Harden(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_exec(db, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  // The text is fetched before its size, because fetching may convert the value and so change its
  // byte count. The view lasts until the statement is stepped, reset or finalized.
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_STATIC makes SQLite keep the pointer and not copy: the caller's text must outlive its
  // use by the statement.
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace gm::sqlite
