#include "engine/store/store.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/store/store_sqlite.h"
#include "support/temp_dir.h"

// POSIX leaves this declaration to the program. StoreKillTest copies the environment from it for
// the child it starts.
extern char** environ;

namespace gm {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Value = KeyValueStore::Value;
using Entries = std::vector<std::pair<std::string, Value>>;

// Binary mode and stream buffer iterators keep every byte, whitespace and zeros included. A file
// that cannot be opened reads as empty.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  // Drawn as int because the standard does not allow this distribution for char types.
  std::uniform_int_distribution<int> byte(0, 255);
  std::string out(count, '\0');
  for (char& c : out) c = static_cast<char>(byte(random));
  return out;
}

// Appends without a separator: "save.db" and "-wal" give "save.db-wal", the name under which
// SQLite keeps the log.
fs::path WithSuffix(fs::path file, std::string_view suffix) { return file += suffix; }

// Runs SQL on `file` with a plain connection. `keepLog` leaves the write-ahead log next to
// the file un-merged, as a killed process would.
void RawSql(const fs::path& file, const char* sql, bool keepLog = false) {
  sqlite3* db = nullptr;
  // A fatal assertion leaves only this helper; the calling test goes on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  if (keepLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
  // SQLite allocates the message and the caller frees it; after a success it is null, which
  // sqlite3_free accepts.
  sqlite3_free(error);
  sqlite3_close(db);
}

// One change as data, so the same list can run on a real store and on the map in Expected. The
// number counts only for kInt and the text only for kText; kDeleteAll uses neither, nor the key.
struct Op {
  enum Kind { kInt, kText, kDeleteAll } kind;
  std::string key;
  int number = 0;
  std::string text;
};
Op SetIntOp(std::string key, int number) { return {Op::kInt, std::move(key), number, {}}; }
Op SetTextOp(std::string key, std::string text) {
  return {Op::kText, std::move(key), 0, std::move(text)};
}
Op DeleteAllOp() { return {Op::kDeleteAll, {}, 0, {}}; }

// Has to stay in step with Expected: a kind the two treat differently makes the comparisons wrong.
void Apply(const Op& op, KeyValueStore& store) {
  switch (op.kind) {
    case Op::kInt:
      store.SetInt(op.key, op.number);
      break;
    case Op::kText:
      store.SetString(op.key, op.text);
      break;
    case Op::kDeleteAll:
      store.DeleteAll();
      break;
  }
}

// What the store must hold after `ops`, in key order.
Entries Expected(const std::vector<Op>& ops) {
  // One value per key, whatever its type: "bait" set to 3 and then to "worm" ends as a single
  // text. The map sorts keys by their bytes, the order in which Entries must list them.
  std::map<std::string, Value> model;
  for (const Op& op : ops) {
    switch (op.kind) {
      case Op::kInt:
        model[op.key] = op.number;
        break;
      case Op::kText:
        model[op.key] = op.text;
        break;
      case Op::kDeleteAll:
        model.clear();
        break;
    }
  }
  return {model.begin(), model.end()};
}

// Keeps the path and the log apart from the store, so a test can close a store and open another on
// the same file. Members are built in the order they are declared: file_ is derived from dir_,
// which must therefore stay above it.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() { log_.SetEcho(false); }

  std::unique_ptr<KeyValueStore> Open() { return KeyValueStore::Open(file_, log_); }

  // The moved-aside main files, by name.
  std::vector<fs::path> BrokenFiles() const {
    std::vector<fs::path> out;
    // The whole name has to match, so side files ending in -wal or -shm are not counted and each
    // moved store counts once.
    static const std::regex kName(R"(save\.db\.broken-\d{8}-\d{6}(-\d+)?)");
    // The iterator would throw without a folder, as when a case puts a plain file in the folder's
    // place.
    if (!fs::is_directory(file_.parent_path())) return out;
    for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
      if (std::regex_match(entry.path().filename().string(), kName)) out.push_back(entry.path());
    }
    // Directory iteration has no set order.
    std::sort(out.begin(), out.end());
    return out;
  }

  test::TempDir dir_;
  // The store's folder does not exist yet: Open has to create it.
  fs::path file_ = dir_.path() / "saves" / "save.db";
  Log log_;
};

TEST_F(StoreTest, MissingKeysAndOtherTypesReadEmpty) {
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins"), 0);
  EXPECT_EQ(store->GetString("coins"), "");
  EXPECT_FALSE(store->Has("coins"));

  store->SetString("coins", "many");
  store->SetInt("name", 7);
  store->SetString("note", "");
  // A value of the other type reads like a missing one, with no conversion; Has tells the two
  // apart.
  EXPECT_EQ(store->GetInt("coins"), 0);
  EXPECT_EQ(store->GetString("name"), "");
  EXPECT_TRUE(store->Has("coins"));
  EXPECT_TRUE(store->Has("note"));  // empty text is a value, not a missing key
  EXPECT_EQ(store->path(), file_);
  EXPECT_TRUE(log_.TakeLines().empty());
}

// The name becomes part of the test's name, so it must be unique in its suite and hold only
// letters, digits and underscores.
struct Scenario {
  const char* name;
  std::vector<Op> ops;
};

class StoreScenarioTest : public StoreTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(StoreScenarioTest, HoldsLastValuesBeforeAndAfterReopen) {
  const std::vector<Op>& ops = GetParam().ops;
  Entries expected = Expected(ops);
  {
    auto store = Open();
    for (const Op& op : ops) Apply(op, *store);
    EXPECT_EQ(store->Entries(), expected);
  }
  // The first store closed at the end of the block above, so these values come from the file.
  auto store = Open();
  EXPECT_EQ(store->Entries(), expected);
  for (const auto& [key, value] : expected) {
    EXPECT_TRUE(store->Has(key));
    // Null when the value is text, so each key is read with the getter of its own type.
    if (const int* number = std::get_if<int>(&value)) {
      EXPECT_EQ(store->GetInt(key), *number) << key;
    } else {
      EXPECT_EQ(store->GetString(key), std::get<std::string>(value)) << key;
    }
  }
  EXPECT_TRUE(log_.TakeLines().empty());
  // Odd but valid contents, such as an empty key or zero bytes, must not pass for damage at the
  // second open.
  EXPECT_TRUE(BrokenFiles().empty());
}

// Strings with a zero byte are given their length, or they would end at the zero: "nul\0inside" is
// 3 + 1 + 6 = 10 bytes. The key with a quote and SQL in it would break a statement that had keys
// pasted into its text.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreScenarioTest,
    ::testing::Values(
        Scenario{"IntAndText", {SetIntOp("coins", 42), SetTextOp("name", "Wren")}},
        Scenario{"OverwriteAcrossTypes",
                 {SetIntOp("bait", 3), SetTextOp("bait", "worm"), SetTextOp("hook", "big"),
                  SetIntOp("hook", -1), SetIntOp("hook", 5)}},
        Scenario{"DeleteAllThenSet",
                 {SetIntOp("a", 1), SetTextOp("b", "x"), DeleteAllOp(), SetIntOp("c", 2)}},
        Scenario{"DeleteAllLeavesNothing", {SetIntOp("a", 1), SetTextOp("b", "x"), DeleteAllOp()}},
        Scenario{"OddKeysAndValues",
                 {SetIntOp("", INT_MIN), SetIntOp("it's", INT_MAX),
                  SetTextOp("'; DROP TABLE entries; --", "\"quoted\"\nsecond line"),
                  SetTextOp("fang/größe/🐟", std::string("nul\0inside", 10)),
                  SetIntOp(std::string("key\0nul", 7), 1), SetTextOp(std::string(300, 'k'), ""),
                  SetTextOp("big", std::string(100000, 'x'))}}),
    [](const auto& info) { return std::string(info.param.name); });

// 400 texts of 200 bytes are at least 80,000 bytes, enough pages to cut in half or to damage in
// the middle. The log is local, so its lines stay out of the test's log_, and it is declared first
// so that it outlives the store.
void MakeStore(const fs::path& file) {
  Log log;
  auto store = KeyValueStore::Open(file, log);
  for (int i = 0; i < 400; ++i)
    store->SetString("catch/" + std::to_string(i), std::string(200, 'f'));
}

// Files with nothing of a store in them. The main file and its write-ahead log must come
// through byte for byte; -shm is a rebuildable index SQLite may rewrite while reading.
struct BrokenCase {
  const char* name;
  // Leaves a broken file at the path it is given; the folder exists by then.
  std::function<void(const fs::path&)> make;
  const char* reason;
};

class StoreBrokenTest : public StoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(StoreBrokenTest, IsMovedAsideAndAFreshStoreStarts) {
  fs::create_directories(file_.parent_path());
  GetParam().make(file_);
  std::map<std::string, std::string> before;
  for (const char* suffix : {"", "-wal"}) {
    if (fs::exists(WithSuffix(file_, suffix)))
      before[suffix] = ReadBytes(WithSuffix(file_, suffix));
  }
  bool hadShm = fs::exists(WithSuffix(file_, "-shm"));

  auto store = Open();
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_EQ(store->start(), KeyValueStore::Start::kStartedAgain);
  std::vector<fs::path> broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 1u);
  for (const auto& [suffix, bytes] : before) {
    EXPECT_EQ(ReadBytes(WithSuffix(broken[0], suffix)), bytes) << "file" << suffix;
  }
  if (hadShm) {
    EXPECT_TRUE(fs::exists(WithSuffix(broken[0], "-shm")));
  }
  std::vector<std::string> lines = log_.TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], StartsWith("STORE: "));
  EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
  EXPECT_THAT(lines[0], HasSubstr(file_.string() + '"'));
  EXPECT_THAT(lines[0], HasSubstr(broken[0].string()));
  EXPECT_THAT(lines[0], HasSubstr(GetParam().reason));
  EXPECT_EQ(store->startDetail(), lines[0].substr(7));

  store->SetInt("coins", 9);
  store.reset();
  store = Open();
  EXPECT_EQ(store->Entries(), (Entries{{"coins", 9}}));
  EXPECT_EQ(store->start(), KeyValueStore::Start::kOpened);
  EXPECT_EQ(BrokenFiles().size(), 1u);
  EXPECT_TRUE(log_.TakeLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreBrokenTest,
    ::testing::Values(
        BrokenCase{"RandomBytes",
                   [](const fs::path& file) {
                     test::WriteFile(file, RandomBytes(8192, 1));
                     test::WriteFile(WithSuffix(file, "-wal"), RandomBytes(4096, 2));
                     test::WriteFile(WithSuffix(file, "-shm"), RandomBytes(4096, 3));
                   },
                   "not a database"},
        // A store is made whole before it takes its name: an empty file there was emptied.
        BrokenCase{"Empty", [](const fs::path& file) { test::WriteFile(file, ""); },
                   "it holds no save"},
        BrokenCase{"OneByte", [](const fs::path& file) { test::WriteFile(file, "S"); },
                   "it holds no save"},
        BrokenCase{"ForeignTablesWithLiveLog",
                   [](const fs::path& file) {
                     RawSql(file,
                            "PRAGMA journal_mode=WAL; CREATE TABLE fish(name TEXT, weight REAL);"
                            "INSERT INTO fish VALUES('pike', 3.5);",
                            true);
                     ASSERT_TRUE(fs::exists(WithSuffix(file, "-wal")));
                   },
                   "table \"fish\""},
        BrokenCase{"EntriesWithOtherColumns",
                   [](const fs::path& file) {
                     RawSql(file, "CREATE TABLE entries(key TEXT PRIMARY KEY, value BLOB)");
                   },
                   "another layout"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, SecondBrokenFileDoesNotReplaceTheFirst) {
  std::string first = RandomBytes(5000, 7);
  std::string second = RandomBytes(6000, 8);
  test::WriteFile(file_, first);
  // Opening is enough to move the file aside. The store is closed at once, before the next line
  // overwrites the fresh file at the same path.
  Open().reset();
  test::WriteFile(file_, second);
  Open().reset();

  std::vector<fs::path> broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(broken[0]), ReadBytes(broken[1])};
  // Compared in any order, so the test does not depend on how the two names sort.
  EXPECT_THAT(contents, ::testing::UnorderedElementsAre(first, second));
  EXPECT_EQ(log_.TakeLines().size(), 2u);
}

// Places where no store can be opened. Nothing may be moved aside: the file may be a
// perfectly good save that is just unreachable right now.
struct UnopenableCase {
  const char* name;
  // Returns a connection to keep open while the store is opened, if the case needs one.
  std::function<sqlite::Db(const fs::path&)> make;
  const char* reason;
};

class StoreUnopenableTest : public StoreTest,
                            public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(StoreUnopenableTest, ThrowsNamingTheFileAndMovesNothing) {
  // Lives to the end of the test, so a lock it holds is in force during Open. It is empty for
  // cases that need no lock.
  sqlite::Db holder = GetParam().make(file_);
  try {
    Open();
    // Without this line an Open that returns normally would pass unnoticed.
    ADD_FAILURE() << "Open did not throw";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr(file_.string()));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().reason));
  }
  EXPECT_TRUE(BrokenFiles().empty());
  EXPECT_TRUE(log_.TakeLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreUnopenableTest,
    ::testing::Values(UnopenableCase{"FolderIsAFile",
                                     [](const fs::path& file) {
                                       test::WriteFile(file.parent_path(), "not a folder");
                                       return sqlite::Db();
                                     },
                                     "cannot create its folder"},
                      UnopenableCase{"FileIsAFolder",
                                     [](const fs::path& file) {
                                       fs::create_directories(file);
                                       return sqlite::Db();
                                     },
                                     "unable to open"},
                      UnopenableCase{"LockedByAnotherProcess",
                                     [](const fs::path& file) {
                                       MakeStore(file);
                                       sqlite3* raw = nullptr;
                                       sqlite3_open(file.c_str(), &raw);
                                       sqlite::Db db(raw);
                                       // The transaction is left open, so the lock lasts as long
                                       // as the returned connection. SQLite locks between
                                       // connections, so a second one in this process does for
                                       // another process.
                                       sqlite::Exec(
                                           raw, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
                                       return db;
                                     },
                                     "locked"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stands in for a full disk: the log file may not grow past its current size. The returned
// call lifts the limit.
std::function<void()> LimitLogGrowth(const fs::path& file) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Only the soft limit is lowered, since a process without privileges could not raise the hard
  // one again.
  rlimit limit = old;
  // The log must exist by now, or file_size throws, so a test makes a set first. The limit holds
  // for every file this process writes, not just the log.
  limit.rlim_cur = fs::file_size(WithSuffix(file, "-wal"));
  // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error that SQLite can report.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limit);
  // Captures copies, because the call is made after this function has returned.
  return [old, oldHandler] {
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
  };
}

// A fault that makes writes fail while the store is open; the returned call clears it.
struct WriteFaultCase {
  const char* name;
  // The returned call has to be made even when a case does not recover, or a lowered limit would
  // stay in force for later tests of the process.
  std::function<std::function<void()>(const fs::path&)> inject;
  const char* reason;
  bool recovers;  // sets work again once the fault is cleared
};

class StoreWriteFaultTest : public StoreTest,
                            public ::testing::WithParamInterface<WriteFaultCase> {};

// Each failed change is logged and kept in memory; the first change that can be saved takes
// every one of them to disk with it, in one transaction.
TEST_P(StoreWriteFaultTest, FailedChangesAreKeptAndSavedWholeWithTheNextThatCan) {
  auto store = Open();
  store->SetInt("coins", 1);
  std::function<void()> clear = GetParam().inject(file_);

  store->SetInt("coins", 5);
  store->SetString("name", "Wren");
  store->DeleteAll();
  store->SetString("note", std::string(100000, 'n'));
  clear();
  EXPECT_EQ(store->Entries(), (Entries{{"note", std::string(100000, 'n')}}));
  std::vector<std::string> lines = log_.TakeLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_THAT(lines[0], StartsWith("STORE: could not save key \"coins\" to"));
  EXPECT_THAT(lines[1], StartsWith("STORE: could not save key \"name\" to"));
  EXPECT_THAT(lines[2], StartsWith("STORE: could not delete all keys in"));
  EXPECT_THAT(lines[3], StartsWith("STORE: could not save key \"note\" to"));
  for (const std::string& line : lines) {
    EXPECT_THAT(line, HasSubstr(file_.string()));
    EXPECT_THAT(line, HasSubstr(GetParam().reason));
  }
  if (!GetParam().recovers) return;

  store->SetInt("after", 2);
  EXPECT_TRUE(log_.TakeLines().empty());
  store.reset();
  EXPECT_EQ(Open()->Entries(), (Entries{{"after", 2}, {"note", std::string(100000, 'n')}}));
}

INSTANTIATE_TEST_SUITE_P(Store, StoreWriteFaultTest,
                         ::testing::Values(WriteFaultCase{"FileRemoved",
                                                          [](const fs::path& file) {
                                                            // The open store keeps its handle on the removed
                                                            // file and writes could still succeed, so it has to
                                                            // notice that the name is gone.
                                                            fs::remove(file);
                                                            return [] {};
                                                          },
                                                          "removed or replaced", false},
                                           WriteFaultCase{"FileSizeLimit", LimitLogGrowth, "disk",
                                                          true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ABatchIsSavedWholeOrNotAtAll) {
  auto store = Open();
  store->SetInt("coin", 100);
  {
    // Batches nest: the set made after the inner one has ended still belongs to the outer one.
    KeyValueStore::Batch outer(*store);
    store->SetInt("coin", 70);
    {
      KeyValueStore::Batch inner(*store);
      store->SetInt("keyIndexLength", 1);
    }
    store->SetString("note", "paid");
  }
  std::function<void()> clear = LimitLogGrowth(file_);
  {
    // Two sets make one failed save, hence the single line below.
    KeyValueStore::Batch batch(*store);
    store->SetInt("coin", 40);
    store->SetInt("keyIndexLength", 2);
  }
  clear();
  std::vector<std::string> lines = log_.TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], StartsWith("STORE: could not save a change of several keys to"));
  store.reset();
  // The first batch stands whole. Neither 40 nor 2 got through, and above all not one without the
  // other.
  EXPECT_EQ(Open()->Entries(), (Entries{{"coin", 70}, {"keyIndexLength", 1}, {"note", "paid"}}));
}

// Another connection holds the write lock past the busy timeout while a change ends: it stays
// in memory, told once, and goes to disk whole with the next change. Saved one by one, or the
// next set saved alone, part of it would reach the disk without the rest.
TEST_F(StoreTest, AChangeThatFindsTheFileLockedIsKeptWholeForTheNextChange) {
  auto store = Open();
  store->SetInt("coin", 100);
  std::vector<std::string> told;
  store->SetFailureListener([&told](const std::string& what, KeyValueStore::Failure how) {
    EXPECT_EQ(how, KeyValueStore::Failure::kKept);
    told.push_back(what);
  });
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &raw), SQLITE_OK);
  sqlite::Db other(raw);
  {
    KeyValueStore::Batch batch(*store);
    store->SetInt("coin", 40);
    store->SetInt("keyIndexLength", 2);
    sqlite::Exec(raw, "BEGIN IMMEDIATE");
  }
  sqlite::Exec(raw, "COMMIT");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_THAT(told[0], HasSubstr("could not save a change of several keys to"));
  EXPECT_THAT(told[0], HasSubstr("locked"));
  EXPECT_EQ(log_.TakeLines().size(), 1u);
  EXPECT_EQ(store->Entries(), (Entries{{"coin", 40}, {"keyIndexLength", 2}}));

  store->SetInt("after", 1);
  EXPECT_EQ(told.size(), 1u);
  store.reset();
  EXPECT_EQ(Open()->Entries(), (Entries{{"after", 1}, {"coin", 40}, {"keyIndexLength", 2}}));
}

// A change that must not be reported done unless it is on disk is undone instead: memory
// holds every key as before it, unsaved changes before it included, and the failure is told.
TEST_F(StoreTest, ABatchThatCannotBeSavedIsUndoneWhenAsked) {
  auto store = Open();
  store->SetInt("coin", 100);
  store->SetString("note", "kept");
  std::vector<KeyValueStore::Failure> told;
  store->SetFailureListener(
      [&told](const std::string&, KeyValueStore::Failure how) { told.push_back(how); });
  std::function<void()> clear = LimitLogGrowth(file_);
  store->SetInt("earlier", 7);  // unsaved, and not the batch's to undo
  {
    KeyValueStore::Batch batch(*store);
    store->SetInt("coin", 40);
    store->SetInt("keyIndexLength", 1);
    store->DeleteAll();
    store->SetInt("coin", 30);
    EXPECT_FALSE(batch.SaveOrUndo());
  }
  EXPECT_EQ(store->Entries(), (Entries{{"coin", 100}, {"earlier", 7}, {"note", "kept"}}));
  EXPECT_THAT(
      told, ::testing::ElementsAre(KeyValueStore::Failure::kKept, KeyValueStore::Failure::kUndone));
  {
    KeyValueStore::Batch batch(*store);
    store->SetInt("coin", 60);
    EXPECT_FALSE(batch.SaveOrUndo());
  }
  clear();
  {
    KeyValueStore::Batch batch(*store);
    store->SetInt("coin", 70);
    EXPECT_TRUE(batch.SaveOrUndo());
  }
  store.reset();
  EXPECT_EQ(Open()->Entries(), (Entries{{"coin", 70}, {"earlier", 7}, {"note", "kept"}}));
}

// What the database file holds without its write-ahead log: only what checkpoints folded in.
int FoldedInt(const fs::path& file, const std::string& key) {
  // Copied alone into a new folder, the file has no log beside it for SQLite to read. Opened in
  // place it would show the logged values too. The result is -1 when the key is not found or the
  // query fails, which no value set by the test can equal.
  test::TempDir copy;
  const fs::path alone = copy.path() / "save.db";
  fs::copy_file(file, alone);
  sqlite3* db = nullptr;
  sqlite3_open_v2(alone.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* query = nullptr;
  int value = -1;
  if (sqlite3_prepare_v2(db, "SELECT int_value FROM entries WHERE key = ?1", -1, &query, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int(query, 0);
  }
  // The statement goes first, since sqlite3_close refuses while one is still open. Both calls
  // accept null.
  sqlite3_finalize(query);
  sqlite3_close(db);
  return value;
}

// The log's checkpoint sequence (its header's bytes 12-15): it changes when the log starts again
// from its beginning, a write that waits for the new header to reach the disk.
std::uint32_t LogRestarts(const fs::path& file) {
  const std::string header = ReadBytes(WithSuffix(file, "-wal")).substr(0, 32);
  return header.size() < 16
             ? 0
             : (std::uint32_t(std::uint8_t(header[12])) << 24) |
                   (std::uint32_t(std::uint8_t(header[13])) << 16) |
                   (std::uint32_t(std::uint8_t(header[14])) << 8) | std::uint8_t(header[15]);
}

// A checkpoint stalls the set that runs it by a disk flush or two, so sets leave the log alone
// until it is very long, and the engine folds it in at scene loads once it is long.
TEST_F(StoreTest, SetsLeaveTheLogToCheckpointsUnlessItGrowsVeryLong) {
  auto store = Open();
  store->SetInt("coin", 1);
  store->Checkpoint();
  EXPECT_EQ(FoldedInt(file_, "coin"), -1) << "a short log is left for a later load";
  // Well past SQLite's own 1,000-page checkpoint.
  for (int i = 2; i <= 3000; ++i) store->SetInt("coin", i);
  EXPECT_EQ(FoldedInt(file_, "coin"), -1) << "no set folded the log in";
  const std::uint32_t restarts = LogRestarts(file_);
  store->Checkpoint();
  // The checkpoint starts the log again itself: the next set, in a frame of play, does not.
  EXPECT_NE(LogRestarts(file_), restarts);
  const std::uint32_t afterCheckpoint = LogRestarts(file_);
  store->SetInt("coin", 3000);
  EXPECT_EQ(LogRestarts(file_), afterCheckpoint);
  EXPECT_EQ(FoldedInt(file_, "coin"), 3000);
  store->Checkpoint();  // nothing new: nothing to do
  EXPECT_EQ(FoldedInt(file_, "coin"), 3000);

  // Looked at every few hundred sets: copying the file each set would make this test slow.
  int i = 3000;
  while (FoldedInt(file_, "coin") == 3000 && i < 3000 + 20000) {
    for (int k = 0; k < 250; ++k) store->SetInt("coin", ++i);
  }
  EXPECT_LT(i, 3000 + 20000) << "a very long log is folded in by a set";
  EXPECT_TRUE(log_.TakeLines().empty());
  store.reset();
  EXPECT_EQ(Open()->GetInt("coin"), i);
}

// --- Killed process: the child sets values without end and reports each set that returned;
// the parent SIGKILLs it and checks every reported set is on disk.

constexpr const char* kChildEnv = "GM_STORE_KILL_CHILD";

// Step i of the child's run. Deterministic so the parent can replay it; mixes new keys,
// overwrites across types and delete-all.
Op ChildStep(int i) {
  // Deletes all at steps 96, 193, 290 and so on. The 17 keys and 3 kinds share no factor, so keys
  // change type over time: "catch/0" gets an int at step 0 and a text at step 34.
  if (i % 97 == 96) return DeleteAllOp();
  std::string key = "catch/" + std::to_string(i % 17);
  switch (i % 3) {
    case 0:
      return SetIntOp(key, i);
    case 1:
      return SetTextOp(key, "trout-" + std::to_string(i));
    default:
      return SetIntOp("coins", i);
  }
}

// Steps count from 0, so a given count of reports stands for steps 0 to count - 1.
std::vector<Op> ChildSteps(int count) {
  std::vector<Op> ops;
  for (int i = 0; i < count; ++i) ops.push_back(ChildStep(i));
  return ops;
}

TEST(StoreKillChild, SetsUntilKilled) {
  const char* spec = std::getenv(kChildEnv);
  if (spec == nullptr) GTEST_SKIP() << "helper process of StoreKillTest, started only by it";
  std::string_view text(spec);
  // The value is a descriptor number, a bar and the store's path. Splitting at the first bar lets
  // the path hold bars of its own.
  std::size_t bar = text.find('|');
  ASSERT_NE(bar, std::string_view::npos);
  int fd = std::atoi(std::string(text.substr(0, bar)).c_str());
  Log log;
  auto store = KeyValueStore::Open(std::string(text.substr(bar + 1)), log);
  for (int i = 0; i < 1'000'000; ++i) {
    Apply(ChildStep(i), *store);
    // Sent only after the set returned, so a report never runs ahead of its set. A pipe takes so
    // few bytes whole or not at all, so the kill leaves no half report.
    ASSERT_EQ(write(fd, &i, sizeof i), static_cast<ssize_t>(sizeof i));
  }
}

// A read may bring fewer bytes than asked for, so it goes on until a whole int is there. False
// means an error or the end of the pipe, which comes once all its write ends are closed.
bool ReadStep(int fd, int& step) {
  std::size_t got = 0;
  auto* bytes = reinterpret_cast<char*>(&step);
  while (got < sizeof step) {
    ssize_t n = read(fd, bytes + got, sizeof step - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

class StoreKillTest : public StoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoreKillTest, EverySetThatReturnedSurvives) {
  const int killAfter = GetParam();
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);

  // The child is this test binary again, running only the helper, with no inherited
  // sharding or output settings that could make it skip the helper.
  std::vector<std::string> env;
  for (char** var = environ; *var != nullptr; ++var) {
    if (std::string_view(*var).substr(0, 6) != "GTEST_") env.emplace_back(*var);
  }
  env.push_back(fmt::format("{}={}|{}", kChildEnv, pipeFds[1], file_.string()));
  std::vector<char*> envp;
  for (std::string& var : env) envp.push_back(var.data());
  envp.push_back(nullptr);
  std::string arg0 = "gm_tests";
  std::string filter = "--gtest_filter=StoreKillChild.SetsUntilKilled";
  char* argv[] = {arg0.data(), filter.data(), nullptr};

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    execve("/proc/self/exe", argv, envp.data());
    _exit(127);
  }
  close(pipeFds[1]);

  int acked = 0;
  int step = 0;
  while (acked < killAfter && ReadStep(pipeFds[0], step)) ++acked;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // Reports still in the pipe were written after their set returned: they count too.
  while (ReadStep(pipeFds[0], step)) ++acked;
  close(pipeFds[0]);
  ASSERT_GE(acked, killAfter) << "the child stopped early; status " << status;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

  // The set in flight at the kill may or may not have committed; nothing else may differ.
  auto store = Open();
  Entries actual = store->Entries();
  EXPECT_TRUE(actual == Expected(ChildSteps(acked)) || actual == Expected(ChildSteps(acked + 1)))
      << acked << " sets returned; store holds " << ::testing::PrintToString(actual);
  EXPECT_TRUE(BrokenFiles().empty());
  const std::vector<std::string> lines = log_.TakeLines();
  EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(Store, StoreKillTest, ::testing::Values(1, 200, 3000),
                         [](const auto& info) { return fmt::format("KilledAfter{}", info.param); });

}  // namespace
}  // namespace gm
