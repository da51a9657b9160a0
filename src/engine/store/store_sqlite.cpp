#include "engine/store/store_sqlite.h"

#include <fmt/format.h>

namespace gm::sqlite {

void Throw(sqlite3* db, int rc) {
  throw Error(rc & 0xff, fmt::format("{} (SQLite code {})", sqlite3_errmsg(db), rc));
}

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

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace gm::sqlite
