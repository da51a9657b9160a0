#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/store_options.h"
#include "engine/store/store_sqlite.h"

namespace gm {

// Persistent key-value save store. Reads come from memory; every set is committed to
// SQLite before it returns, so it survives the process being killed right after.
class KeyValueStore {
 public:
  using Value = std::variant<int, std::string>;

  // Opens the store in `file`, creating its folder if missing. A file that is not a store
  // (not SQLite, corrupt, other tables) is moved aside as "<file>.broken-<date>-<time>"
  // with a log line, and a new store is started. Throws std::runtime_error when no store
  // can be opened or created there, or the file is locked by another process.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, Log& log,
                                             StoreOptions options = {});
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // 0 when the key is missing or holds text.
  int GetInt(std::string_view key) const;
  // "" when the key is missing or holds an int. Valid until the key is next set.
  const std::string& GetString(std::string_view key) const;
  bool Has(std::string_view key) const;

  // Replace any previous value of either type. A failed write is logged; memory keeps the
  // new value so the running game stays consistent.
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteAll();

  // Sets made while a batch is open are committed together when the last open batch ends:
  // a change of several keys (coins and the upgrade they paid for) is saved whole or not
  // at all, even when the process is killed between the sets. Once it cannot begin or a set
  // fails, the rest of its sets are kept in memory only, and the failure is told once.
  class Batch {
   public:
    explicit Batch(KeyValueStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    KeyValueStore& store_;
  };

  // Hears of every set, change of several keys or delete-all that could not be saved, with
  // the log line's text, after it is logged.
  void SetFailureListener(std::function<void(const std::string& what)> listener) {
    onFailure_ = std::move(listener);
  }

  // What a change does to the file, in order, for a journal that a crash test compares the file
  // with afterwards: kBegins, then kSet for each key (kDeletedAll for a delete-all), then
  // kCommitted once it is on disk or kRolledBack when none of it is. A batch is one change.
  enum class Step { kBegins, kSet, kDeletedAll, kCommitted, kRolledBack };
  using Tracer = std::function<void(Step step, std::string_view key, const Value* value)>;
  void SetTracer(Tracer tracer) { trace_ = std::move(tracer); }

  // Folds the write-ahead log into the database file. Sets never do it themselves (it costs a
  // frame's worth of disk flushes), except when the log has grown very long; the engine calls
  // this at each scene load, where a frame may take longer. Failures are logged.
  void Checkpoint();

  // The store's file, always absolute.
  const std::filesystem::path& path() const { return path_; }
  // Every key with its value, in key order.
  std::vector<std::pair<std::string, Value>> Entries() const;

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  // Opens or creates the file; throws as Open describes, before anything is moved.
  KeyValueStore(std::filesystem::path file, Log& log, StoreOptions options);
  Value& Slot(std::string_view key);
  void Write(std::string_view key, const Value& value);
  // Steps a bound write as its own transaction; returns why it failed, or "".
  std::string Commit(sqlite3_stmt* statement);
  // True inside a batch that has already failed: its sets stay in memory, unwritten.
  bool SpoiledBatch();
  // Logs a failed save and tells the listener.
  void Failed(const std::string& what);

  std::filesystem::path path_;
  Log& log_;
  sqlite::Db db_;
  sqlite::Statement upsert_;
  sqlite::Statement deleteAll_;
  Map values_;
  int batchDepth_ = 0;
  std::string batchError_;
  std::function<void(const std::string&)> onFailure_;
  Tracer trace_;

  void Trace(Step step, std::string_view key = {}, const Value* value = nullptr) const {
    if (trace_) trace_(step, key, value);
  }
  int logPages_ = 0;  // in the write-ahead log since the last checkpoint

  static int OnCommit(void* self, sqlite3* db, const char* schema, int logPages);
};

}  // namespace gm
