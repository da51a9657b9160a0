/*
 * Reads both tables of a save and settles, key by key, which value to keep. ReadSave looks at the
 * schema, has SQLite check the pages, walks entries and copies into two sorted maps, and lets
 * Merge join them into one SaveContents. Damage found on the way becomes words in `repaired` or
 * `faults` and the reading goes on. Only a schema that cannot be read, or a page check that cannot
 * be prepared, throws.
 */
#include "engine/store/store_read.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/store/store_schema.h"
#include "engine/store/store_sqlite.h"

namespace gm {

namespace {

enum class Table { kAbsent, kAsWritten, kOtherLayout };

struct Schema {
  Table entries = Table::kAbsent;
  Table copies = Table::kAbsent;
  std::vector<std::string> foreign;
};

// A name from the file, short and printable enough for a log line.
std::string Quoted(std::string_view name) {
  // The limit counts bytes and may split a multi-byte character; {:?} escapes the broken bytes as
  // it does control characters, so the result stays on one line.
  constexpr std::size_t kMax = 60;
  if (name.size() <= kMax) return fmt::format("{:?}", name);
  return fmt::format("{:?}...", name.substr(0, kMax));
}

Schema ReadSchema(sqlite3* db) {
  sqlite::Statement query = sqlite::Prepare(db, "SELECT type, name, sql FROM sqlite_schema");
  Schema schema;
  int rc;
  // The three views point into the current row and die at the next step, so what is kept is copied
  // into strings.
  while ((rc = sqlite3_step(query.get())) == SQLITE_ROW) {
    const std::string_view type = sqlite::ColumnText(query.get(), 0);
    const std::string_view name = sqlite::ColumnText(query.get(), 1);
    const std::string_view sql = sqlite::ColumnText(query.get(), 2);
    if (type == "table" && name == "entries") {
      schema.entries =
          sql == store_schema::kCreateEntries ? Table::kAsWritten : Table::kOtherLayout;
    } else if (type == "table" && name == "copies") {
      schema.copies = sql == store_schema::kCreateCopies ? Table::kAsWritten : Table::kOtherLayout;
    } else {
      // Type and name must both match above: a view called "entries" lands here, and the entries
      // table stays kAbsent.
      schema.foreign.push_back(fmt::format("{} {}", type, Quoted(name)));
    }
  }
  // A walk that ends early throws, since a table missing from a partial list would pass for
  // absent.
  if (rc != SQLITE_DONE) sqlite::Throw(db, rc);
  return schema;
}

// "" when SQLite finds the file's pages sound, else what it found.
std::string QuickCheck(sqlite3* db) {
  // The argument 1 stops the check at its first problem, so a single row carries the verdict.
  sqlite::Statement check = sqlite::Prepare(db, "PRAGMA quick_check(1)");
  const int rc = sqlite3_step(check.get());
  // A check that fails to run is itself a verdict: the caller notes it as a fault and still reads
  // the tables.
  if (rc != SQLITE_ROW) return sqlite::Explain(db, rc);
  std::string verdict(sqlite::ColumnText(check.get(), 0));
  if (verdict == "ok") return {};
  std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the log takes one line
  return verdict;
}

struct Row {
  std::optional<StoreValue> value;  // empty: the row holds nothing a store writes
  std::string why;                  // what it holds instead
  bool checks = true;               // a copy's checksum matches its key and value
};
using Rows = std::map<std::string, Row, std::less<>>;

std::string_view TypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real number";
    case SQLITE_BLOB:
      return "a blob";
    case SQLITE_NULL:
      return "nothing";
    default:
      return "a text";
  }
}

// Expects the column order of ReadTable: key, int_value, text_value, checksum. The types are
// tested because a damaged record may hold something other than its column declares.
Row ReadRow(sqlite3_stmt* row, bool withChecksum) {
  Row out;
  const int intType = sqlite3_column_type(row, 1);
  const int textType = sqlite3_column_type(row, 2);
  if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
    const sqlite3_int64 number = sqlite3_column_int64(row, 1);
    // SQLite integers have 64 bits and the store's have 32: 2147483648, one past INT_MAX, is
    // refused here instead of wrapping to a negative value.
    if (number < INT_MIN || number > INT_MAX) {
      out.why = fmt::format("{}, out of range", number);
    } else {
      out.value = static_cast<int>(number);
    }
  } else if (intType == SQLITE_NULL && textType == SQLITE_TEXT) {
    out.value = std::string(sqlite::ColumnText(row, 2));
  } else if (intType != SQLITE_NULL && textType != SQLITE_NULL) {
    out.why = "both a number and a text";
  } else {
    // At most one column is filled here, and that one is named. With both NULL, textType is
    // SQLITE_NULL and the row holds "nothing".
    out.why = TypeName(intType == SQLITE_NULL ? textType : intType);
  }
  if (withChecksum) {
    // Half of the test: a usable value and an integer checksum. ReadTable compares the sum itself,
    // and may dereference the value there because of this line.
    out.checks = out.value && sqlite3_column_type(row, 3) == SQLITE_INTEGER;
  }
  return out;
}

// Reads a table in key order and, when a damaged page stops the walk, from its other end back
// towards the damage, so that the rows on both sides of it are kept. Returns why the table
// could not be read in full, or "".
std::string ReadTable(sqlite3* db, const char* table, bool withChecksum, Rows& out,
                      bool& readable) {
  const std::string columns =
      withChecksum ? "key, int_value, text_value, checksum" : "key, int_value, text_value";
  std::string stopped;
  readable = false;
  // With keys a to e and a bad page at c, the first pass yields a and b, the second e and d. A
  // first pass that reaches the end returns at once, so the second runs only after a failure.
  for (const char* order : {"", " DESC"}) {
    const std::string sql = fmt::format("SELECT {} FROM {} ORDER BY key{}", columns, table, order);
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    sqlite::Statement query(raw);
    if (rc != SQLITE_OK) return sqlite::Explain(db, rc);
    // Set once the query compiles, whatever the rows do: an empty table is readable, one that
    // lacks a column is not.
    readable = true;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
      if (sqlite3_column_type(raw, 0) != SQLITE_TEXT) continue;  // never a key the store wrote
      std::string key(sqlite::ColumnText(raw, 0));
      if (*order && out.contains(key)) return stopped;  // back at the rows read forwards
      Row row = ReadRow(raw, withChecksum);
      if (withChecksum && row.checks) {
        row.checks = sqlite3_column_int64(raw, 3) == store_schema::Checksum(key, *row.value);
      }
      out.emplace(std::move(key), std::move(row));
    }
    if (rc == SQLITE_DONE) return stopped;
    // Keeps the first failure; the backward pass usually meets the same damage again.
    if (stopped.empty()) stopped = sqlite::Explain(db, rc);
  }
  return stopped;
}

void Merge(const Rows& main, bool copiesReadable, const Rows& copies, SaveContents& out) {
  // Each key once: those of the entries, then those found only among the copies. The messages come
  // out in this order.
  std::vector<std::string> keys;
  for (const auto& [key, row] : main) keys.push_back(key);
  for (const auto& [key, row] : copies) {
    if (!main.contains(key)) keys.push_back(key);
  }
  for (const std::string& key : keys) {
    const auto m = main.find(key);
    const Row* entry = m == main.end() ? nullptr : &m->second;
    const auto c = copies.find(key);
    const Row* copy = c == copies.end() ? nullptr : &c->second;
    const bool goodCopy = copy && copy->checks;
    const std::string name = Quoted(key);
    if (goodCopy) {
      // `checks` holds only for a copy with a value, so the dereference is sound. The copy wins
      // over any entry that differs, because only the copy has a checksum to vouch for it.
      out.entries.emplace(key, *copy->value);
      // The comparison covers the kind as well: the number 5 and the text "5" differ, and an entry
      // without a value equals no copy.
      if (entry && entry->value == copy->value) continue;
      if (!entry) {
        out.repaired.push_back(fmt::format("key {} was missing; restored from its copy", name));
      } else if (!entry->value) {
        out.repaired.push_back(
            fmt::format("key {} held {}; restored from its copy", name, entry->why));
      } else {
        out.repaired.push_back(
            fmt::format("key {} held a changed value; restored from its copy", name));
      }
      continue;
    }
    if (copy) {
      out.faults.push_back(fmt::format("the copy of key {} is damaged", name));
    } else if (entry && copiesReadable) {
      // Said only when the copies could be read; otherwise every key would repeat the one fault
      // that ReadSave has already noted or, in a save without copies, report a fault where there
      // is none.
      out.faults.push_back(fmt::format("key {} had no copy", name));
    }
    // A bad copy without an entry leaves nothing to restore: the fault is noted and the key stays
    // out.
    if (!entry) continue;
    // Nothing confirms the entry: the damage that spoilt its copy may have changed it too (a
    // page written over another carries the same bad bytes into both).
    if (copy || copiesReadable) out.unchecked = true;
    if (entry->value) {
      out.entries.emplace(key, *entry->value);
    } else {
      out.repaired.push_back(
          fmt::format("key {} held {}; dropped, so it reads its default", name, entry->why));
    }
  }
}

}  // namespace

SaveContents ReadSave(sqlite3* db) {
  SaveContents out;
  const Schema schema = ReadSchema(db);
  if (schema.entries == Table::kOtherLayout) {
    out.faults.push_back("its entries table has another layout");
  }
  if (schema.copies == Table::kOtherLayout) {
    out.faults.push_back("its copies table has another layout");
  }
  for (const std::string& object : schema.foreign) {
    out.faults.push_back(fmt::format("it holds {}, which a save store never has", object));
  }
  if (const std::string verdict = QuickCheck(db); !verdict.empty()) {
    out.damagedPages = true;
    out.faults.push_back(fmt::format("it is damaged: {}", verdict));
  }

  Rows main, copies;
  bool mainReadable = false, copiesReadable = false;
  // Tests for absence, not layout: a table with another layout is still read if it has the columns
  // asked for.
  if (schema.entries != Table::kAbsent) {
    const std::string why = ReadTable(db, "entries", false, main, mainReadable);
    if (!why.empty())
      out.faults.push_back(fmt::format("its entries could not all be read: {}", why));
  } else if (schema.copies != Table::kAbsent) {
    out.faults.push_back("it has no entries table");
  }
  if (schema.copies != Table::kAbsent) {
    const std::string why = ReadTable(db, "copies", true, copies, copiesReadable);
    if (!why.empty())
      out.faults.push_back(fmt::format("its copies could not all be read: {}", why));
  }
  out.noSave = !mainReadable && !copiesReadable;
  // Must come before Merge, which only ever raises this flag for single keys.
  out.unchecked = schema.copies != Table::kAbsent && !copiesReadable;
  // Adds no fault, so a save without a copies table can still be Sound().
  out.withoutCopies = mainReadable && schema.copies == Table::kAbsent;
  Merge(main, copiesReadable, copies, out);
  return out;
}

}  // namespace gm
