#include "engine/store/store.h"

#include <fmt/format.h>
#include <fmt/std.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "engine/store/save_lock.h"
#include "engine/store/store_aside.h"
#include "engine/store/store_file.h"
#include "engine/store/store_log_check.h"
#include "engine/store/store_read.h"
#include "engine/store/store_schema.h"

namespace gm {

namespace {

// Long enough to ride out another connection's checkpoint, short enough not to stall a frame
// for long when another program has the file open.
constexpr int kBusyTimeoutMs = 500;
// A scene load folds the log in once it holds this many pages (2 MiB, some twenty minutes of
// play): a fold and the flush of the log's new header cost a load frame 5-20 ms of disk
// flushes, which most loads need not pay. Reads come from memory, so a longer log costs
// nothing but its disk space.
constexpr int kLogPagesBeforeLoadCheckpoints = 512;
// A log this long is folded in at the set that reaches it, so that a game that loads no scene
// for hours does not grow its log without bound (SQLite's own default is 1,000 pages).
constexpr int kLogPagesBeforeSetCheckpoints = 8000;

const std::string kNoText;

// Faults of reaching the file rather than of what it holds: the file may be a good save that
// cannot be read right now, and must not be moved aside for them.
bool IsAccessFault(int code) {
  switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL:
    case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

std::runtime_error CannotOpen(const std::filesystem::path& file, std::string_view why) {
  return std::runtime_error(fmt::format("cannot open save store {}: {}", file, why));
}

// The first few findings, for one log line.
std::string Summary(const std::vector<std::string>& findings) {
  constexpr std::size_t kShown = 6;
  std::string out;
  for (std::size_t i = 0; i < findings.size() && i < kShown; ++i) {
    if (i > 0) out += "; ";
    out += findings[i];
  }
  if (findings.size() > kShown) out += fmt::format("; and {} more", findings.size() - kShown);
  return out;
}

int Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc;
}

void UseWriteAheadLog(sqlite3* db) {
  sqlite::Statement pragma = sqlite::Prepare(db, "PRAGMA journal_mode=WAL");
  int rc = sqlite3_step(pragma.get());
  if (rc != SQLITE_ROW) sqlite::Throw(db, rc);
  if (sqlite::ColumnText(pragma.get(), 0) != "wal") {
    throw std::runtime_error("its file system does not support a write-ahead log");
  }
}

int UserVersion(sqlite3* db) {
  sqlite::Statement query = sqlite::Prepare(db, "PRAGMA user_version");
  const int rc = sqlite3_step(query.get());
  if (rc != SQLITE_ROW) sqlite::Throw(db, rc);
  return sqlite3_column_int(query.get(), 0);
}

class Timed {
 public:
  explicit Timed(std::chrono::nanoseconds& total)
      : total_(total), start_(std::chrono::steady_clock::now()) {}
  ~Timed() { total_ += std::chrono::steady_clock::now() - start_; }
  Timed(const Timed&) = delete;
  Timed& operator=(const Timed&) = delete;

 private:
  std::chrono::nanoseconds& total_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& given, Log& log,
                                                   StoreOptions options) {
  // A name that begins "file:" would be read as a URI, whose parameters may put the store
  // anywhere: an absolute path never is one.
  std::error_code absoluteError;
  const std::filesystem::path file = std::filesystem::absolute(given, absoluteError);
  if (absoluteError) throw CannotOpen(given, absoluteError.message());
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(file, log, options));
  store->Attach();
  return store;
}

KeyValueStore::KeyValueStore(std::filesystem::path file, Log& log, StoreOptions options)
    : path_(std::move(file)), log_(log), options_(options) {}

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::Attach() {
  if (path_.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    if (error == std::errc::read_only_file_system || error == std::errc::permission_denied ||
        error == std::errc::operation_not_permitted) {
      return ServeFromMemory(Start::kReadOnly, fmt::format("{} cannot be made: {}",
                                                           path_.parent_path(), error.message()));
    }
    if (error) {
      throw CannotOpen(path_, fmt::format("cannot create its folder: {}", error.message()));
    }
  }
  SaveLock::Attempt attempt = SaveLock::Take(path_);
  if (attempt.outcome == SaveLock::Outcome::kInUse) {
    return ServeFromMemory(Start::kInUse, fmt::format("the game is already open with the save {}; "
                                                      "this copy plays without saving",
                                                      path_));
  }
  if (attempt.outcome == SaveLock::Outcome::kReadOnly) {
    return ServeFromMemory(Start::kReadOnly, attempt.why);
  }
  lock_ = std::move(attempt.lock);

  sqlite::Db db;
  SaveContents contents;
  std::optional<std::string> logDamage;
  try {
    FinishNewStore(path_);
    if (!Present(path_)) WriteNewStore(path_, {}, !options_.unsynced);
    logDamage = DamageInLog(WithSuffix(path_, "-wal"));
    db = Connect();
    contents = ReadSave(db.get());
  } catch (const sqlite::Error& e) {
    if (e.cannotWrite) {
      return ServeFromMemory(Start::kReadOnly,
                             fmt::format("{} cannot be written: {}", path_, e.what()));
    }
    // Locked, unreadable or failing disks are not bad contents: moving the file aside
    // would hide a save that is fine.
    if (IsAccessFault(e.code)) throw CannotOpen(path_, e.what());
    return StartAgain(std::move(db), e.what());
  } catch (const std::runtime_error& e) {
    throw CannotOpen(path_, e.what());
  }
  if (contents.noSave) {
    if (logDamage) contents.faults.push_back(*logDamage);
    return StartAgain(std::move(db), contents.faults.empty()
                                         ? "it holds no save: it is empty or was cut short"
                                         : Summary(contents.faults));
  }
  if (logDamage) contents.repaired.push_back(*logDamage);
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    contents.faults.push_back("its header marks it as not to be written");
  }
  if (!contents.Sound()) return Repair(std::move(db), contents);
  try {
    UseConnection(std::move(db), contents);
  } catch (const std::runtime_error& e) {
    throw CannotOpen(path_, e.what());
  }
}

sqlite::Db KeyValueStore::Connect() {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(path_.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
  sqlite::Db db(raw);
  if (rc != SQLITE_OK) sqlite::Throw(raw, rc);
  // Until the file has proved to be a store, closing must not fold its log into it: a
  // broken file is moved aside with exactly the bytes it had.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Before anything is written: starting the file's log flushes too.
  if (options_.unsynced) sqlite::Exec(raw, "PRAGMA synchronous=OFF");
  sqlite::Harden(raw);
  // SQLite opens a file it may not write read-only; one whose own header asks for that is
  // damaged, and is repaired like other damage.
  if (sqlite3_db_readonly(raw, "main") == 1 && access(path_.c_str(), W_OK) != 0) {
    throw sqlite::Error(SQLITE_READONLY, "the file is read-only", true);
  }
  return db;
}

void KeyValueStore::UseConnection(sqlite::Db db, const SaveContents& contents) {
  sqlite3* raw = db.get();
  UseWriteAheadLog(raw);
  // NORMAL in WAL mode: a commit has reached the OS when the set returns, so it survives a
  // killed process, which is the promise. FULL adds an fsync per commit for power loss:
  // median set 16 us NORMAL vs 125-170 us FULL on the dev machine (BM_StoreSetInt), and the
  // flush is the disk's to pay: other drives can take milliseconds for it.
  if (!options_.unsynced) {
    sqlite::Exec(raw, options_.fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  }
  const unsigned persistent = SQLITE_PREPARE_PERSISTENT;
  begin_ = sqlite::Prepare(raw, "BEGIN IMMEDIATE", persistent);
  commit_ = sqlite::Prepare(raw, "COMMIT", persistent);
  rollback_ = sqlite::Prepare(raw, "ROLLBACK", persistent);
  if (contents.withoutCopies) {
    // A save from before copies were kept: they are added once, in one transaction.
    sqlite::Exec(raw, "BEGIN IMMEDIATE");
    sqlite::Exec(raw, store_schema::kCreateCopies);
    sqlite::Statement copy = sqlite::Prepare(raw, store_schema::kUpsertCopy);
    for (const auto& [key, value] : contents.entries) {
      int rc = store_schema::BindRow(copy.get(), key, value, true);
      if (rc == SQLITE_OK) rc = Run(copy.get());
      if (rc != SQLITE_DONE) {
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite::Throw(raw, rc);
      }
    }
    sqlite::Exec(raw, "COMMIT");
  }
  upsertEntry_ = sqlite::Prepare(raw, store_schema::kUpsertEntry, persistent);
  upsertCopy_ = sqlite::Prepare(raw, store_schema::kUpsertCopy, persistent);
  deleteEntries_ = sqlite::Prepare(raw, "DELETE FROM entries", persistent);
  deleteCopies_ = sqlite::Prepare(raw, "DELETE FROM copies", persistent);
  // Rewrites a header field with the value it has: a write that changes nothing.
  prime_ = sqlite::Prepare(raw, fmt::format("PRAGMA user_version = {}", UserVersion(raw)).c_str(),
                           persistent);
  // Replaces SQLite's automatic checkpoint every thousand pages: see Checkpoint().
  sqlite3_wal_hook(raw, &KeyValueStore::OnCommit, this);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  db_ = std::move(db);
  values_.insert(contents.entries.begin(), contents.entries.end());
  Prime();
}

void KeyValueStore::ServeFromMemory(Start why, std::string detail) {
  start_ = why;
  startDetail_ = why == Start::kReadOnly
                     ? fmt::format("the disk is read-only: progress will not be saved ({})", detail)
                     : std::move(detail);
  log_.Warning("STORE: " + startDetail_);
  const SaveContents contents = ReadSnapshot(path_);
  values_.insert(contents.entries.begin(), contents.entries.end());
}

void KeyValueStore::StartAgain(sqlite::Db db, const std::string& reason) {
  db.reset();
  try {
    const std::filesystem::path aside = MoveAside(path_);
    WriteNewStore(path_, {}, !options_.unsynced);
    SaveContents empty;
    UseConnection(Connect(), empty);
    start_ = Start::kStartedAgain;
    startDetail_ =
        fmt::format("{} is not a readable save store: {}; moved it to {} and started a new one",
                    path_, reason, aside);
    log_.Warning("STORE: " + startDetail_);
  } catch (const std::runtime_error& e) {
    throw CannotOpen(path_, fmt::format("{}; {}", reason, e.what()));
  }
}

void KeyValueStore::Repair(sqlite::Db db, const SaveContents& contents) {
  db.reset();
  std::vector<std::string> findings = contents.repaired;
  findings.insert(findings.end(), contents.faults.begin(), contents.faults.end());
  try {
    const std::optional<std::filesystem::path> aside =
        WriteNewStore(path_, contents.entries, !options_.unsynced);
    UseConnection(Connect(), contents);
    // Only a value that changed, or damage that may hide one, is the player's to hear.
    start_ = contents.repaired.empty() && !contents.damagedPages && !contents.unchecked
                 ? Start::kOpened
                 : Start::kRepaired;
    startDetail_ =
        fmt::format("{} was damaged: {}; kept it as {} and saved what could be read in its place",
                    path_, Summary(findings), aside ? aside->string() : std::string("(nothing)"));
    log_.Warning("STORE: " + startDetail_);
  } catch (const std::runtime_error& e) {
    throw CannotOpen(path_, fmt::format("it is damaged ({}) and cannot be repaired: {}",
                                        Summary(findings), e.what()));
  }
}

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
  BeforeChange(key);
  Value& slot = Slot(key);
  slot = value;
  AfterChange(key, slot);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  BeforeChange(key);
  Value& slot = Slot(key);
  // assign() copes with `value` viewing the text it replaces.
  if (std::string* text = std::get_if<std::string>(&slot)) {
    text->assign(value);
  } else {
    slot.emplace<std::string>(value);
  }
  AfterChange(key, slot);
}

void KeyValueStore::BeforeChange(std::string_view key) {
  if (batchDepth_ == 0) {
    carried_ = !unsaved_.empty() || deleteAllUnsaved_;
    Trace(Step::kBegins);
    return;
  }
  if (undoAll_) return;
  for (const auto& [changed, before] : undoKeys_) {
    if (changed == key) return;
  }
  auto it = values_.find(key);
  undoKeys_.emplace_back(std::string(key),
                         it == values_.end() ? std::nullopt : std::optional<Value>(it->second));
}

void KeyValueStore::AfterChange(std::string_view key, const Value& value) {
  Trace(Step::kSet, key, &value);
  if (batchDepth_ > 0) {
    MarkUnsaved(key);
    return;
  }
  std::string error;
  if (unsaved_.empty() && !deleteAllUnsaved_) {
    error = Flush(key, &value);
    if (!error.empty()) MarkUnsaved(key);
  } else {
    MarkUnsaved(key);
    error = Flush();
  }
  if (!error.empty()) {
    Failed(fmt::format("could not save key {:?} to {}: {}", key, path_, error), Failure::kKept);
  }
  Trace(db_ && error.empty() ? Step::kCommitted : Step::kRolledBack);
}

void KeyValueStore::MarkUnsaved(std::string_view key) {
  if (std::find(unsaved_.begin(), unsaved_.end(), key) == unsaved_.end()) {
    unsaved_.emplace_back(key);
  }
}

void KeyValueStore::DeleteAll() {
  if (batchDepth_ == 0) {
    carried_ = !unsaved_.empty() || deleteAllUnsaved_;
    Trace(Step::kBegins);
  } else if (!undoAll_) {
    Map before = values_;
    for (const auto& [key, value] : undoKeys_) {
      if (value) {
        before.insert_or_assign(key, *value);
      } else {
        before.erase(key);
      }
    }
    undoAll_ = std::move(before);
  }
  values_.clear();
  unsaved_.clear();
  deleteAllUnsaved_ = true;
  Trace(Step::kDeletedAll);
  if (batchDepth_ > 0) return;
  const std::string error = Flush();
  if (!error.empty()) {
    Failed(fmt::format("could not delete all keys in {}: {}", path_, error), Failure::kKept);
  }
  Trace(db_ && error.empty() ? Step::kCommitted : Step::kRolledBack);
}

std::string KeyValueStore::Flush(std::string_view key, const Value* value) {
  if (!db_) {
    unsaved_.clear();
    deleteAllUnsaved_ = false;
    return {};
  }
  if (unsaved_.empty() && !deleteAllUnsaved_ && !value) return {};
  if (carried_) {
    // What this commit writes beyond the change's own sets: the journal must show it too.
    if (deleteAllUnsaved_) Trace(Step::kDeletedAll);
    for (const std::string& unsavedKey : unsaved_) {
      Trace(Step::kSet, unsavedKey, &values_.find(unsavedKey)->second);
    }
  }
  std::string error;
  {
    Timed timed(diskTime_);
    error = WriteAll(key, value);
  }
  if (error.empty()) {
    unsaved_.clear();
    deleteAllUnsaved_ = false;
    carried_ = false;
  }
  return error;
}

std::string KeyValueStore::WriteAll(std::string_view key, const Value* value) {
  sqlite3* db = db_.get();
  // In WAL mode SQLite goes on writing into a file that was deleted or replaced under it,
  // and those sets would vanish with the process; one stat per change catches it.
  int moved = 0;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
  if (moved) return "the file was removed or replaced while the store was open";
  int rc = Run(begin_.get());
  if (rc != SQLITE_DONE) return sqlite::Explain(db, rc);
  std::string error;
  if (deleteAllUnsaved_) {
    rc = Run(deleteEntries_.get());
    if (rc == SQLITE_DONE) rc = Run(deleteCopies_.get());
    if (rc != SQLITE_DONE) error = sqlite::Explain(db, rc);
  }
  for (std::size_t i = 0; i < unsaved_.size() && error.empty(); ++i) {
    error = WriteRow(unsaved_[i], values_.find(unsaved_[i])->second);
  }
  if (value && error.empty()) error = WriteRow(key, *value);
  if (error.empty()) {
    rc = Run(commit_.get());
    if (rc != SQLITE_DONE) error = sqlite::Explain(db, rc);
  }
  if (!error.empty() && !sqlite3_get_autocommit(db)) Run(rollback_.get());
  return error;
}

std::string KeyValueStore::WriteRow(std::string_view key, const Value& value) {
  for (sqlite3_stmt* row : {upsertEntry_.get(), upsertCopy_.get()}) {
    int rc = store_schema::BindRow(row, key, value, row == upsertCopy_.get());
    if (rc == SQLITE_OK) rc = Run(row);
    if (rc != SQLITE_DONE) return sqlite::Explain(db_.get(), rc);
  }
  return {};
}

void KeyValueStore::Failed(const std::string& what, Failure how) {
  log_.Warning("STORE: " + what);
  if (onFailure_) onFailure_(what, how);
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) {
  if (store_.batchDepth_++ > 0) return;
  store_.carried_ = !store_.unsaved_.empty() || store_.deleteAllUnsaved_;
  store_.undoKeys_.clear();
  store_.undoAll_.reset();
  store_.undoUnsaved_ = store_.unsaved_;
  store_.undoDeleteAllUnsaved_ = store_.deleteAllUnsaved_;
  store_.Trace(Step::kBegins);
}

KeyValueStore::Batch::~Batch() {
  if (!ended_) store_.EndBatch(false, nullptr);
}

bool KeyValueStore::Batch::SaveOrUndo() {
  if (ended_ || store_.batchDepth_ != 1) {
    throw std::logic_error("SaveOrUndo ends the outermost open batch, once");
  }
  ended_ = true;
  bool saved = false;
  store_.EndBatch(true, &saved);
  return saved;
}

void KeyValueStore::EndBatch(bool undoIfUnsaved, bool* saved) {
  if (--batchDepth_ > 0) return;
  const std::string error = Flush();
  if (saved) *saved = error.empty();
  if (!error.empty() && undoIfUnsaved) {
    Undo();
    Failed(fmt::format("could not save a change of several keys to {}: {}; it was undone", path_,
                       error),
           Failure::kUndone);
  } else if (!error.empty()) {
    Failed(fmt::format("could not save a change of several keys to {}: {}", path_, error),
           Failure::kKept);
  }
  undoKeys_.clear();
  undoAll_.reset();
  undoUnsaved_.clear();
  Trace(db_ && error.empty() ? Step::kCommitted : Step::kRolledBack);
}

void KeyValueStore::Undo() {
  if (undoAll_) {
    values_ = std::move(*undoAll_);
  } else {
    for (auto& [key, before] : undoKeys_) {
      if (before) {
        values_.insert_or_assign(key, std::move(*before));
      } else {
        values_.erase(key);
      }
    }
  }
  unsaved_ = std::move(undoUnsaved_);
  deleteAllUnsaved_ = undoDeleteAllUnsaved_;
}

int KeyValueStore::OnCommit(void* self, sqlite3* /*db*/, const char* /*schema*/, int logPages) {
  auto& store = *static_cast<KeyValueStore*>(self);
  store.logPages_ = logPages;
  if (logPages >= kLogPagesBeforeSetCheckpoints) store.Fold();
  return SQLITE_OK;
}

void KeyValueStore::Checkpoint() {
  if (!db_ || logPages_ < kLogPagesBeforeLoadCheckpoints) return;
  Timed timed(diskTime_);
  Fold();
  // The first write into a log folded in whole starts it again from its beginning, and SQLite
  // flushes the new log header to disk before it goes on: a frame's worth of waiting, paid now
  // rather than by the next set, in a frame of play.
  if (logPages_ == 0) Prime();
}

void KeyValueStore::Fold() {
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

void KeyValueStore::Prime() {
  const int rc = Run(prime_.get());
  if (rc != SQLITE_DONE) {
    log_.Line(fmt::format("STORE: could not start the log of {} again: {}", path_,
                          sqlite::Explain(db_.get(), rc)));
  }
}

std::vector<std::pair<std::string, KeyValueStore::Value>> KeyValueStore::Entries() const {
  std::vector<std::pair<std::string, Value>> out(values_.begin(), values_.end());
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

}  // namespace gm
