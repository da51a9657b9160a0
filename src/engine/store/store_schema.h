#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string_view>

#include "engine/store/store_value.h"

namespace gm::store_schema {

// The player's values, as every build has written them. WITHOUT ROWID: the key is the only
// index, one b-tree per table.
inline constexpr const char* kCreateEntries =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT, "
    "CHECK ((int_value IS NULL) <> (text_value IS NULL))) WITHOUT ROWID";

// A second copy of every entry, written in the same transaction, with a checksum over key and
// value. SQLite checks its pages but not what a record says: a byte changed inside a value
// reads back as another value. The checksum tells which of the two copies is still right, and
// the good one puts the other back.
inline constexpr const char* kCreateCopies =
    "CREATE TABLE copies(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT, "
    "checksum INTEGER NOT NULL) WITHOUT ROWID";

inline constexpr const char* kUpsertEntry =
    "INSERT INTO entries(key, int_value, text_value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
    "DO UPDATE SET int_value = excluded.int_value, text_value = excluded.text_value";
inline constexpr const char* kUpsertCopy =
    "INSERT INTO copies(key, int_value, text_value, checksum) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, "
    "text_value = excluded.text_value, checksum = excluded.checksum";

// Binds ?1 key, ?2 int_value, ?3 text_value and, for a copy, ?4 checksum. Returns SQLite's code.
int BindRow(sqlite3_stmt* statement, std::string_view key, const StoreValue& value, bool copy);

// 64-bit FNV-1a over the key, the kind of value and the value, each with its length.
std::int64_t Checksum(std::string_view key, const StoreValue& value);

}  // namespace gm::store_schema
