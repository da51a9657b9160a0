#include "engine/store/store.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <system_error>

#include "engine/store/store_aside.h"

namespace gm {

namespace {

// WITHOUT ROWID: the key is the only index, one b-tree per store.
constexpr const char* kCreateTable =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT, "
    "CHECK ((int_value IS NULL) <> (text_value IS NULL))) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO entries(key, int_value, text_value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
    "DO UPDATE SET int_value = excluded.int_value, text_value = excluded.text_value";
// Long enough to ride out another connection's checkpoint, short enough not to stall a frame
// for long when the game is started twice.
constexpr int kBusyTimeoutMs = 500;
// A log this long is folded in at the set that reaches it, so that a game that loads no scene
// for hours does not grow its log without bound (SQLite's own default is 1,000 pages).
constexpr int kLogPagesBeforeSetCheckpoints = 8000;

const std::string kNoText;

// The file's contents are not a store we can use: it is moved aside, never overwritten.
class Unreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool IsContentFault(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

std::runtime_error CannotOpen(const std::filesystem::path& file, std::string_view why) {
  return std::runtime_error(fmt::format("cannot open save store {}: {}", file, why));
}

// True when the file holds no tables yet: new, or its creation was cut short.
bool CheckSchema(sqlite3* db) {
  sqlite::Statement query = sqlite::Prepare(db, "SELECT type, name, sql FROM sqlite_schema");
  int rows = 0;
  int rc;
  while ((rc = sqlite3_step(query.get())) == SQLITE_ROW) {
    ++rows;
    std::string_view type = sqlite::ColumnText(query.get(), 0);
    std::string_view name = sqlite::ColumnText(query.get(), 1);
    if (type == "table" && name == "entries") {
      if (sqlite::ColumnText(query.get(), 2) != kCreateTable) {
        throw Unreadable("its entries table has another layout");
      }
    } else {
      throw Unreadable(fmt::format("it holds {} {:?}, which a save store never has", type, name));
    }
  }
  if (rc != SQLITE_DONE) sqlite::Throw(db, rc);
  return rows == 0;
}

void CheckIntegrity(sqlite3* db) {
  sqlite::Statement check = sqlite::Prepare(db, "PRAGMA quick_check(1)");
  int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) sqlite::Throw(db, rc);
  std::string verdict(sqlite::ColumnText(check.get(), 0));
  if (verdict == "ok") return;
  std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the log takes one line
  throw Unreadable(fmt::format("it is damaged: {}", verdict));
}

template <class Map>
void ReadEntries(sqlite3* db, Map& out) {
  sqlite::Statement query = sqlite::Prepare(db, "SELECT key, int_value, text_value FROM entries");
  sqlite3_stmt* row = query.get();
  int rc;
  while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT)
      throw Unreadable("it holds a key that is not text");
    std::string key(sqlite::ColumnText(row, 0));
    int intType = sqlite3_column_type(row, 1);
    int textType = sqlite3_column_type(row, 2);
    if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
      sqlite3_int64 number = sqlite3_column_int64(row, 1);
      if (number < INT_MIN || number > INT_MAX) {
        throw Unreadable(fmt::format("key {:?} holds {}, out of range", key, number));
      }
      out.emplace(std::move(key), KeyValueStore::Value(static_cast<int>(number)));
    } else if (intType == SQLITE_NULL && textType == SQLITE_TEXT) {
      out.emplace(std::move(key), KeyValueStore::Value(std::string(sqlite::ColumnText(row, 2))));
    } else {
      throw Unreadable(fmt::format("key {:?} holds neither one int nor one text", key));
    }
  }
  if (rc != SQLITE_DONE) sqlite::Throw(db, rc);
}

void UseWriteAheadLog(sqlite3* db) {
  sqlite::Statement pragma = sqlite::Prepare(db, "PRAGMA journal_mode=WAL");
  int rc = sqlite3_step(pragma.get());
  if (rc != SQLITE_ROW) sqlite::Throw(db, rc);
  if (sqlite::ColumnText(pragma.get(), 0) != "wal") {
    throw std::runtime_error("its file system does not support a write-ahead log");
  }
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& given, Log& log,
                                                   StoreOptions options) {
  // A name that begins "file:" would be read as a URI, whose parameters may put the store
  // anywhere: an absolute path never is one.
  std::error_code absoluteError;
  const std::filesystem::path file = std::filesystem::absolute(given, absoluteError);
  if (absoluteError) throw CannotOpen(given, absoluteError.message());
  if (file.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
      throw CannotOpen(file, fmt::format("cannot create its folder: {}", error.message()));
    }
  }
  std::string reason;
  try {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(file, log, options));
  } catch (const Unreadable& e) {
    reason = e.what();
  } catch (const sqlite::Error& e) {
    // Locked, unreadable or failing disks are not bad contents: moving the file aside
    // would hide a save that is fine.
    if (!IsContentFault(e.code)) throw CannotOpen(file, e.what());
    reason = e.what();
  } catch (const std::runtime_error& e) {
    throw CannotOpen(file, e.what());
  }

  try {
    std::filesystem::path aside = MoveAside(file);
    log.Line(
        fmt::format("STORE: {} is not a readable save store: {}; moved it to {} and "
                    "started a new one",
                    file, reason, aside));
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(file, log, options));
  } catch (const std::runtime_error& e) {
    throw CannotOpen(file, fmt::format("{}; {}", reason, e.what()));
  }
}

KeyValueStore::KeyValueStore(std::filesystem::path file, Log& log, StoreOptions options)
    : path_(std::move(file)), log_(log) {
  sqlite3* raw = nullptr;
  if (!path_.is_absolute()) throw std::runtime_error("the store needs an absolute path");
  int rc = sqlite3_open_v2(
      path_.c_str(), &raw,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
      nullptr);
  db_.reset(raw);
  if (rc != SQLITE_OK) sqlite::Throw(raw, rc);
  sqlite3* db = db_.get();
  // Until the file has proved to be a store, closing must not fold its log into it: a
  // broken file is moved aside with exactly the bytes it had.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Before anything is written: creating the file and starting its log flush too.
  if (options.unsynced) sqlite::Exec(db, "PRAGMA synchronous=OFF");

  bool fresh = CheckSchema(db);
  if (!fresh) {
    CheckIntegrity(db);
    ReadEntries(db, values_);
  }
  UseWriteAheadLog(db);
  // NORMAL in WAL mode: a commit has reached the OS when the set returns, so it survives a
  // killed process, which is the promise. FULL adds an fsync per commit for power loss:
  // median set 16 us NORMAL vs 125-170 us FULL on the dev machine (BM_StoreSetInt), and the
  // flush is the disk's to pay: other drives can take milliseconds for it.
  if (!options.unsynced) {
    sqlite::Exec(db, options.fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  }
  if (fresh) sqlite::Exec(db, kCreateTable);
  // Replaces SQLite's automatic checkpoint every thousand pages: see Checkpoint().
  sqlite3_wal_hook(db, &KeyValueStore::OnCommit, this);
  upsert_ = sqlite::Prepare(db, kUpsert, SQLITE_PREPARE_PERSISTENT);
  deleteAll_ = sqlite::Prepare(db, "DELETE FROM entries", SQLITE_PREPARE_PERSISTENT);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

KeyValueStore::~KeyValueStore() = default;

int KeyValueStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const int* number = std::get_if<int>(&it->second);
  return number ? *number : 0;
}

const std::string& KeyValueStore::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return kNoText;
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : kNoText;
}

bool KeyValueStore::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

KeyValueStore::Value& KeyValueStore::Slot(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Value()).first;
  return it->second;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  Value& slot = Slot(key);
  slot = value;
  Write(key, slot);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Value& slot = Slot(key);
  slot.emplace<std::string>(value);
  Write(key, slot);
}

void KeyValueStore::Write(std::string_view key, const Value& value) {
  sqlite3_stmt* upsert = upsert_.get();
  int rc = sqlite::BindText(upsert, 1, key);
  if (const int* number = std::get_if<int>(&value)) {
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, *number);
    if (rc == SQLITE_OK) rc = sqlite3_bind_null(upsert, 3);
  } else {
    if (rc == SQLITE_OK) rc = sqlite3_bind_null(upsert, 2);
    if (rc == SQLITE_OK) rc = sqlite::BindText(upsert, 3, std::get<std::string>(value));
  }
  if (batchDepth_ == 0) Trace(Step::kBegins);
  Trace(Step::kSet, key, &value);
  if (SpoiledBatch()) return;
  std::string error = rc == SQLITE_OK ? Commit(upsert) : sqlite::Explain(db_.get(), rc);
  if (!error.empty()) {
    Failed(fmt::format("could not save key {:?} to {}: {}", key, path_, error));
    if (batchDepth_ > 0 && batchError_.empty()) batchError_ = error;
  }
  if (batchDepth_ == 0) Trace(error.empty() ? Step::kCommitted : Step::kRolledBack);
}

bool KeyValueStore::SpoiledBatch() {
  if (batchDepth_ == 0 || batchError_.empty()) return false;
  // The change is lost already and was told once. Its transaction may not have begun, or SQLite
  // may have ended it on the error: a set written now would be saved on its own, a part of the
  // change without the rest.
  return true;
}

void KeyValueStore::Failed(const std::string& what) {
  log_.Line("STORE: " + what);
  if (onFailure_) onFailure_(what);
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) {
  if (store_.batchDepth_++ > 0) return;
  store_.batchError_.clear();
  store_.Trace(Step::kBegins);
  const int rc = sqlite3_exec(store_.db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    store_.batchError_ =
        sqlite::Explain(store_.db_.get(), sqlite3_extended_errcode(store_.db_.get()));
    store_.Failed(fmt::format("could not begin a change of several keys in {}: {}", store_.path_,
                              store_.batchError_));
  }
}

KeyValueStore::Batch::~Batch() {
  if (--store_.batchDepth_ > 0) return;
  sqlite3* db = store_.db_.get();
  bool saved = false;
  if (!sqlite3_get_autocommit(db)) {
    // One failed set spoils the whole change: nothing of it is kept on disk.
    const char* end = store_.batchError_.empty() ? "COMMIT" : "ROLLBACK";
    const bool ended = sqlite3_exec(db, end, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ended) {
      store_.Failed(fmt::format("could not save a change of several keys to {}: {}", store_.path_,
                                sqlite::Explain(db, sqlite3_extended_errcode(db))));
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    saved = ended && store_.batchError_.empty();
  }
  store_.Trace(saved ? Step::kCommitted : Step::kRolledBack);
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  if (batchDepth_ == 0) Trace(Step::kBegins);
  Trace(Step::kDeletedAll);
  if (SpoiledBatch()) return;
  std::string error = Commit(deleteAll_.get());
  if (!error.empty()) {
    Failed(fmt::format("could not delete all keys in {}: {}", path_, error));
    if (batchDepth_ > 0 && batchError_.empty()) batchError_ = error;
  }
  if (batchDepth_ == 0) Trace(error.empty() ? Step::kCommitted : Step::kRolledBack);
}

std::string KeyValueStore::Commit(sqlite3_stmt* statement) {
  // In WAL mode SQLite goes on writing into a file that was deleted or replaced under it,
  // and those sets would vanish with the process; one stat per set catches it.
  int moved = 0;
  sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
  if (moved) return "the file was removed or replaced while the store was open";
  int rc = sqlite3_step(statement);
  std::string error;
  if (rc != SQLITE_DONE) error = sqlite::Explain(db_.get(), rc);
  sqlite3_reset(statement);
  return error;
}

int KeyValueStore::OnCommit(void* self, sqlite3* /*db*/, const char* /*schema*/, int logPages) {
  auto& store = *static_cast<KeyValueStore*>(self);
  store.logPages_ = logPages;
  if (logPages >= kLogPagesBeforeSetCheckpoints) store.Checkpoint();
  return SQLITE_OK;
}

void KeyValueStore::Checkpoint() {
  if (logPages_ == 0) return;
  int logged = 0, copied = 0;
  const int rc =
      sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
  if (rc != SQLITE_OK) {
    log_.Line(fmt::format("STORE: could not fold the log into {}: {} (SQLite code {})", path_,
                          sqlite3_errmsg(db_.get()), rc));
    return;
  }
  // Another connection reading may hold some pages back; they go at the next checkpoint.
  logPages_ = logged - copied;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> KeyValueStore::Entries() const {
  std::vector<std::pair<std::string, Value>> out(values_.begin(), values_.end());
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

}  // namespace gm
