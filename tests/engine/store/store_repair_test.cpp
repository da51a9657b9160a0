#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/store/store.h"
#include "engine/store/store_schema.h"
#include "support/temp_dir.h"

namespace gm {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Value = KeyValueStore::Value;
using Entries = std::vector<std::pair<std::string, Value>>;
using Start = KeyValueStore::Start;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
  sqlite3_free(error);
  sqlite3_close(db);
}

// A played save: the progress keys, the date text and enough catches for several pages.
const Entries& Played() {
  static const Entries entries = [] {
    Entries out = {{"Rate_number", 3},
                   {"coin", 86603},
                   {"keyDayLastPlay", "01/02/2027 09:15:00 PM"},
                   {"keyIndexHockSize", 17},
                   {"keyIndexLength", 12},
                   {"levelMax", 4},
                   {"levelNow", 4},
                   {"luoiCau3", 1},
                   {"typeLuoiCauNow", 3}};
    for (int i = 0; i < 120; ++i) out.emplace_back(fmt::format("record/{:03}", i), i * 7);
    std::sort(out.begin(), out.end());
    return out;
  }();
  return entries;
}

Entries Without(std::string_view key) {
  Entries out;
  for (const auto& entry : Played()) {
    if (entry.first != key) out.push_back(entry);
  }
  return out;
}

Entries With(std::string_view key, int value) {
  Entries out = Played();
  for (auto& entry : out) {
    if (entry.first == key) entry.second = value;
  }
  return out;
}

class StoreRepair : public ::testing::Test {
 protected:
  StoreRepair() { log_.SetEcho(false); }

  void MakePlayedStore() {
    auto store = KeyValueStore::Open(file_, log_);
    for (const auto& [key, value] : Played()) {
      if (const int* number = std::get_if<int>(&value)) {
        store->SetInt(key, *number);
      } else {
        store->SetString(key, std::get<std::string>(value));
      }
    }
  }
  // A save as the builds before copies wrote it: the entries table alone.
  void MakeStoreWithoutCopies() {
    fs::create_directories(file_.parent_path());
    std::string sql = std::string(store_schema::kCreateEntries) + ";";
    for (const auto& [key, value] : Played()) {
      if (const int* number = std::get_if<int>(&value)) {
        sql += fmt::format("INSERT INTO entries VALUES('{}', {}, NULL);", key, *number);
      } else {
        sql += fmt::format("INSERT INTO entries VALUES('{}', NULL, '{}');", key,
                           std::get<std::string>(value));
      }
    }
    Sql(file_, "PRAGMA journal_mode=WAL;" + sql);
  }
  std::unique_ptr<KeyValueStore> Open() { return KeyValueStore::Open(file_, log_); }
  std::vector<fs::path> Aside() const {
    std::vector<fs::path> out;
    static const std::regex kName(R"(save\.db\.broken-\d{8}-\d{6}(-\d+)?)");
    for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
      if (std::regex_match(entry.path().filename().string(), kName)) out.push_back(entry.path());
    }
    return out;
  }

  test::TempDir dir_;
  fs::path file_ = dir_.path() / "save.db";
  Log log_;
};

TEST_F(StoreRepair, ASaveWrittenBeforeCopiesOpensUnchangedAndGainsThem) {
  MakeStoreWithoutCopies();
  {
    auto store = Open();
    EXPECT_EQ(store->start(), Start::kOpened);
    EXPECT_EQ(store->Entries(), Played());
  }
  EXPECT_TRUE(log_.TakeLines().empty());
  EXPECT_TRUE(Aside().empty());
  // Now a damaged value comes back from its new copy.
  Sql(file_, "UPDATE entries SET int_value = 0 WHERE key = 'keyIndexHockSize'");
  EXPECT_EQ(Open()->Entries(), Played());
}

struct Damage {
  const char* name;
  std::string sql;
  Entries expected;     // what the store holds after
  Start start;          // what the player hears
  const char* logSays;  // in the repair's log line
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class StoreDamage : public StoreRepair, public ::testing::WithParamInterface<Damage> {};

// One bad entry or one object a store never has: every other key is kept, the bad one comes
// back from its copy (or, with no good copy, is dropped to its default), and the old file is
// kept aside. The player hears of it only when a value of theirs was damaged.
TEST_P(StoreDamage, RepairsOnlyTheBadEntry) {
  MakePlayedStore();
  Sql(file_, GetParam().sql);
  const std::string damaged = ReadBytes(file_);
  {
    auto store = Open();
    EXPECT_EQ(store->Entries(), GetParam().expected);
    EXPECT_EQ(store->start(), GetParam().start);
    store->SetInt("after", 1);
  }
  const std::vector<std::string> lines = log_.TakeLines();
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_THAT(lines[0], HasSubstr(file_.string()));
  EXPECT_THAT(lines[0], HasSubstr(GetParam().logSays));
  const std::vector<fs::path> aside = Aside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr(aside[0].string()));
  EXPECT_EQ(ReadBytes(aside[0]), damaged);

  auto again = Open();
  EXPECT_EQ(again->start(), Start::kOpened) << "the repaired store is sound";
  EXPECT_EQ(again->GetInt("after"), 1);
  EXPECT_TRUE(log_.TakeLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreDamage,
    ::testing::Values(
        Damage{"RealNumber", "UPDATE entries SET int_value = 2.5 WHERE key = 'Rate_number'",
               Played(), Start::kRepaired, "key \"Rate_number\" held a real number; restored"},
        Damage{"PastThirtyTwoBits", "UPDATE entries SET int_value = 5000000000 WHERE key = 'coin'",
               Played(), Start::kRepaired, "key \"coin\" held 5000000000, out of range; restored"},
        Damage{"Blob", "UPDATE entries SET int_value = x'0011' WHERE key = 'levelMax'", Played(),
               Start::kRepaired, "key \"levelMax\" held a blob"},
        Damage{"ChangedValue", "UPDATE entries SET int_value = 0 WHERE key = 'keyIndexHockSize'",
               Played(), Start::kRepaired, "key \"keyIndexHockSize\" held a changed value"},
        Damage{"LostRow", "DELETE FROM entries WHERE key = 'luoiCau3'", Played(), Start::kRepaired,
               "key \"luoiCau3\" was missing"},
        Damage{"BadValueAndBadCopy",
               "UPDATE entries SET int_value = 2.5 WHERE key = 'Rate_number';"
               "UPDATE copies SET int_value = 9 WHERE key = 'Rate_number'",
               Without("Rate_number"), Start::kRepaired, "dropped, so it reads its default"},
        // Without its copies no value can be checked: one may have changed unseen.
        Damage{"UnreadableCopies",
               "UPDATE entries SET int_value = 0 WHERE key = 'keyIndexHockSize';"
               "PRAGMA writable_schema=ON;"
               "UPDATE sqlite_schema SET sql = replace(sql, 'text_value', 'text_valuX') "
               "WHERE name = 'copies'",
               With("keyIndexHockSize", 0), Start::kRepaired, "its copies could not all be read"},
        // The value then has nothing to confirm it: what spoilt the copy may have changed it too.
        Damage{"DamagedCopy", "UPDATE copies SET checksum = 1 WHERE key = 'coin'", Played(),
               Start::kRepaired, "the copy of key \"coin\" is damaged"},
        Damage{"LostCopy", "DELETE FROM copies WHERE key = 'coin'", Played(), Start::kRepaired,
               "key \"coin\" had no copy"},
        Damage{"ExtraIndex", "CREATE INDEX by_value ON entries(int_value)", Played(),
               Start::kOpened, "index \"by_value\", which a save store never has"},
        Damage{"ExtraTable", "CREATE TABLE fish(name TEXT)", Played(), Start::kOpened,
               "table \"fish\""},
        Damage{"ExtraView", "CREATE VIEW rich AS SELECT * FROM entries WHERE int_value > 9",
               Played(), Start::kOpened, "view \"rich\""},
        // A trigger could refuse every later save, or rewrite it.
        Damage{"ExtraTrigger",
               "CREATE TRIGGER halve AFTER UPDATE ON entries BEGIN "
               "UPDATE entries SET int_value = new.int_value / 2 WHERE key = new.key; END",
               Played(), Start::kOpened, "trigger \"halve\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage SQLite's own check of the pages does not see: bytes inside a value. Each key must come
// back as it was; what cannot is told.
TEST_F(StoreRepair, ACutLastByteChangesNoValue) {
  MakePlayedStore();
  fs::resize_file(file_, fs::file_size(file_) - 1);
  EXPECT_EQ(Open()->Entries(), Played());
}

TEST_F(StoreRepair, NoSingleByteFlipChangesAValueWithoutAWord) {
  MakePlayedStore();
  const std::string good = ReadBytes(file_);
  std::mt19937 random(17);
  int repaired = 0, startedAgain = 0;
  for (int trial = 0; trial < 120; ++trial) {
    std::string bytes = good;
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << (trial % 8)));
    for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove(entry.path());
    test::WriteFile(file_, bytes);
    auto store = Open();
    log_.TakeLines();
    if (store->start() == Start::kStartedAgain) {
      ++startedAgain;  // told: a new save, the old one set aside
      continue;
    }
    repaired += store->start() == Start::kRepaired;
    const Entries entries = store->Entries();
    const std::map<std::string, Value> now(entries.begin(), entries.end());
    for (const auto& [key, value] : Played()) {
      const auto it = now.find(key);
      if (it != now.end() && it->second == value) continue;
      EXPECT_EQ(store->start(), Start::kRepaired)
          << "byte " << at << " changed key " << key << " without a word";
    }
  }
  EXPECT_GT(repaired + startedAgain, 0) << "no flip landed on anything that matters";
}

// SQLite stops reading its log of recent changes at the first frame that fails its checksum,
// and reads none of it when the header's fails: damage there drops every change after it
// without a word unless the store looks for it.
class StoreLogDamage : public StoreRepair {
 protected:
  // The played save with its changes still in the log, as a kill leaves it; `between` runs on
  // the open store and a second connection to its file before the last change.
  void MakeLiveLog(const std::function<void(KeyValueStore&)>& between = {}) {
    auto store = Open();
    for (const auto& [key, value] : Played()) {
      if (const int* number = std::get_if<int>(&value)) store->SetInt(key, *number);
    }
    if (between) between(*store);
    store->SetString("keyDayLastPlay", "01/02/2027 09:15:00 PM");
    file_ = copy_.path() / "save.db";
    fs::copy_file(dir_.path() / "save.db", file_);
    fs::copy_file(dir_.path() / "save.db-wal", log());
  }
  fs::path log() const { return fs::path(file_.string() + "-wal"); }

  test::TempDir copy_;
};

TEST_F(StoreLogDamage, ASoundLogOpensAsItIs) {
  MakeLiveLog();
  auto store = Open();
  EXPECT_EQ(store->start(), Start::kOpened) << store->startDetail();
  EXPECT_EQ(store->Entries(), Played());
}

// A kill inside the write of a frame leaves the log ending at a system page boundary inside
// that frame: the change under way, not damage.
TEST_F(StoreLogDamage, AWriteCutByAKillIsNotDamage) {
  constexpr std::size_t kFrame = 24 + 4096;
  MakeLiveLog();
  const auto systemPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t size = fs::file_size(log());
  const std::size_t lastFrame = 32 + ((size - 32) / kFrame - 1) * kFrame;
  const std::size_t cut = ((lastFrame + 24) / systemPage + 1) * systemPage;
  ASSERT_LT(cut, size) << "no page boundary inside the last frame";
  fs::resize_file(log(), cut);
  auto store = Open();
  EXPECT_EQ(store->start(), Start::kOpened) << store->startDetail();
  EXPECT_TRUE(Aside().empty());
}

// A change rolled back after its pages went to the log leaves frames there that are not damage.
TEST_F(StoreLogDamage, FramesOfAChangeNeverCommittedAreNotDamage) {
  MakeLiveLog([this](KeyValueStore&) {
    Sql(dir_.path() / "save.db",
        "PRAGMA cache_size=2; BEGIN; CREATE TABLE spill(x); "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
        "INSERT INTO spill SELECT randomblob(200) FROM n; ROLLBACK;");
  });
  ASSERT_GT(fs::file_size(log()), 200'000u) << "the rolled-back change never reached the log";
  auto store = Open();
  EXPECT_EQ(store->start(), Start::kOpened) << store->startDetail();
  EXPECT_EQ(store->Entries(), Played());
}

TEST_F(StoreLogDamage, IsToldAndTheLogKeptAside) {
  constexpr std::size_t kFrame = 24 + 4096;
  const struct {
    const char* what;
    std::function<void(std::string&)> damage;
  } cases[] = {
      {"header zeroed", [](std::string& b) { std::fill(b.begin(), b.begin() + 32, '\0'); }},
      {"a byte of the first page", [](std::string& b) { b[32 + 24 + 100] ^= 0x10; }},
      {"a salt of the second frame", [](std::string& b) { b[32 + kFrame + 9] ^= 1; }},
      {"the last byte cut", [](std::string& b) { b.pop_back(); }},
      {"cut inside a frame after a damaged one",
       [](std::string& b) {
         b.resize(32 + 4 * kFrame + 100);
         b[32 + 3 * kFrame + 24 + 100] ^= 0x10;
       }},
  };
  MakeLiveLog();
  const std::string good = ReadBytes(log()), goodFile = ReadBytes(file_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(copy_.path())) fs::remove(entry.path());
    test::WriteFile(file_, goodFile);
    std::string bytes = good;
    c.damage(bytes);
    test::WriteFile(log(), bytes);
    {
      auto store = Open();
      EXPECT_EQ(store->start(), Start::kRepaired);
      EXPECT_THAT(store->startDetail(), HasSubstr("its log of recent changes"));
    }
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_EQ(ReadBytes(Aside()[0].string() + "-wal"), bytes) << "the damaged log is kept";
    EXPECT_EQ(Open()->start(), Start::kOpened) << "the repaired save is sound";
  }
}

}  // namespace
}  // namespace gm
