#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/store_options.h"
#include "engine/store/store_sqlite.h"
#include "engine/store/store_value.h"

namespace gm {

class SaveLock;
struct SaveContents;

// Persistent key-value save store. Reads come from memory; every change is committed to
// SQLite before it returns, so it survives the process being killed right after.
//
// A change that cannot be saved (the disk is full, another program holds the file) stays in
// memory whole and is saved with the next change that can be, in the same transaction: the
// keys of one change reach the disk together or not at all, whatever comes after. A batch may
// instead ask to be undone when it cannot be saved (SaveOrUndo), for changes the game must not
// report done unless they are on disk.
class KeyValueStore {
 public:
  using Value = StoreValue;

  // How the save was found when the store opened.
  enum class Start {
    kOpened,        // as it was last saved, or new
    kRepaired,      // damaged: what could be read is kept, the rest reads its default
    kStartedAgain,  // nothing in it could be read: it was moved aside and a new save begun
    kInUse,         // another game has it: this one starts from what it holds, saves nothing
    kReadOnly,      // it cannot be written: the game starts from what it holds, saves nothing
  };

  // Opens the store in `file`, creating its folder if missing. A damaged file is repaired: the
  // old file is moved aside as "<file>.broken-<date>-<time>" and a store of what could be read
  // takes its place. A file with nothing of a store in it is moved aside the same way and a new
  // store started. Throws std::runtime_error when the file cannot be reached (a folder in its
  // place, locked by another program, a failing disk); nothing is moved then.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, Log& log,
                                             StoreOptions options = {});
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  Start start() const { return start_; }
  // False when nothing is written (kInUse, kReadOnly): every change lives in memory only.
  bool saving() const { return db_ != nullptr; }
  // Why nothing is saved, or what was repaired; also logged as a warning, so that a player who
  // starts the game from a terminal reads it there as well as on screen.
  const std::string& startDetail() const { return startDetail_; }

  // 0 when the key is missing or holds text.
  int GetInt(std::string_view key) const;
  // "" when the key is missing or holds an int. Valid until the key is next set.
  const std::string& GetString(std::string_view key) const;
  bool Has(std::string_view key) const;

  // Replace any previous value of either type. A failed write is logged and told; memory keeps
  // the new value, to be saved with the next change that can be.
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteAll();

  // Sets made while a batch is open are one change, committed when the last open batch ends:
  // a change of several keys (coins and the upgrade they paid for) is saved whole or not at
  // all, even when the process is killed between the sets.
  class Batch {
   public:
    explicit Batch(KeyValueStore& store);
    // Ends the change when SaveOrUndo has not: if it cannot be saved it stays in memory, to be
    // saved whole with the next change that can be.
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Ends the change and says whether it is on disk (always true when the store saves
    // nothing, as the player was told at start). When it is not, it is undone: every key it set
    // holds its earlier value again, in memory too, and the failure is told as kUndone. Only
    // for the outermost batch.
    [[nodiscard]] bool SaveOrUndo();

   private:
    KeyValueStore& store_;
    bool ended_ = false;
  };

  enum class Failure {
    kKept,    // the change stays in memory and is saved with the next one that can be
    kUndone,  // the change was undone (SaveOrUndo)
  };
  // Hears of every change that could not be saved, with the log line's text, after it is
  // logged.
  void SetFailureListener(std::function<void(const std::string& what, Failure)> listener) {
    onFailure_ = std::move(listener);
  }

  // What a change does to the file, in order, for a journal that a crash test compares the file
  // with afterwards: kBegins, then kSet for each key (kDeletedAll for a delete-all), then
  // kCommitted once it is on disk or kRolledBack when none of it is. A change that carries
  // earlier unsaved ones repeats, before it commits, their delete-all and every key it writes.
  enum class Step { kBegins, kSet, kDeletedAll, kCommitted, kRolledBack };
  using Tracer = std::function<void(Step step, std::string_view key, const Value* value)>;
  void SetTracer(Tracer tracer) { trace_ = std::move(tracer); }

  // Folds the write-ahead log into the database file, once it has grown long, and starts the log
  // again. Sets never do it themselves (it costs a frame's worth of disk flushes), except when
  // the log has grown very long; the engine calls this at each scene load, where a frame may
  // take longer. Failures are logged.
  void Checkpoint();

  // The store's file, always absolute.
  const std::filesystem::path& path() const { return path_; }
  // Every key with its value, in key order.
  std::vector<std::pair<std::string, Value>> Entries() const;
  // Time spent waiting on SQLite for changes and checkpoints since the store opened.
  std::chrono::nanoseconds diskTime() const { return diskTime_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  KeyValueStore(std::filesystem::path file, Log& log, StoreOptions options);
  void Attach();
  // Opens the file for writing; throws sqlite::Error or std::runtime_error.
  sqlite::Db Connect();
  void UseConnection(sqlite::Db db, const SaveContents& contents);
  void ServeFromMemory(Start why, std::string detail);
  void StartAgain(sqlite::Db db, const std::string& reason);
  void Repair(sqlite::Db db, const SaveContents& contents);

  Value& Slot(std::string_view key);
  void BeforeChange(std::string_view key);
  void AfterChange(std::string_view key, const Value& value);
  // Writes every unsaved key (and `key`, when given) in one transaction. Returns why it
  // failed, or "".
  std::string Flush(std::string_view key = {}, const Value* value = nullptr);
  std::string WriteAll(std::string_view key, const Value* value);
  std::string WriteRow(std::string_view key, const Value& value);
  void MarkUnsaved(std::string_view key);
  void Failed(const std::string& what, Failure how);
  void EndBatch(bool undoIfUnsaved, bool* saved);
  void Undo();
  // Folds the log into the file; the wal hook calls it too.
  void Fold();
  void Prime();

  std::filesystem::path path_;
  Log& log_;
  StoreOptions options_;
  Start start_ = Start::kOpened;
  std::string startDetail_;
  std::unique_ptr<SaveLock> lock_;
  sqlite::Db db_;
  sqlite::Statement begin_, commit_, rollback_;
  sqlite::Statement upsertEntry_, upsertCopy_, deleteEntries_, deleteCopies_, prime_;
  Map values_;

  // Keys whose value in memory is not on disk yet, and whether the disk still holds keys that
  // a delete-all took out of memory.
  std::vector<std::string> unsaved_;
  bool deleteAllUnsaved_ = false;

  int batchDepth_ = 0;
  bool carried_ = false;  // the change began with unsaved keys of earlier ones
  // To undo the open batch: each key's value before it (none: it was missing), or, once the
  // batch deleted all, the whole map as it was.
  std::vector<std::pair<std::string, std::optional<Value>>> undoKeys_;
  std::optional<Map> undoAll_;
  std::vector<std::string> undoUnsaved_;
  bool undoDeleteAllUnsaved_ = false;

  std::function<void(const std::string&, Failure)> onFailure_;
  Tracer trace_;
  std::chrono::nanoseconds diskTime_{0};

  void Trace(Step step, std::string_view key = {}, const Value* value = nullptr) const {
    if (trace_) trace_(step, key, value);
  }
  int logPages_ = 0;  // in the write-ahead log since the last checkpoint

  static int OnCommit(void* self, sqlite3* db, const char* schema, int logPages);
};

}  // namespace gm
