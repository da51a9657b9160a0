#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <map>

#include "game/core/CGameManager.h"
#include "game/core/MyConstant.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

// The integer keys as they are on disk, read through a connection of the test's own.
std::map<std::string, int> OnDisk(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, int_value FROM entries WHERE int_value IS NOT NULL", -1,
                     &query, nullptr);
  std::map<std::string, int> out;
  while (sqlite3_step(query) == SQLITE_ROW) {
    out[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] =
        sqlite3_column_int(query, 1);
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return out;
}

// Makes every later save of `key` fail, as a full disk would fail the second commit of two.
void RefuseSavesOf(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string sql = "CREATE TRIGGER refuse BEFORE UPDATE ON entries WHEN new.key = '" + key +
                          "' BEGIN SELECT RAISE(ABORT, 'refused'); END";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

struct Purchase {
  const char* what;
  bool (CGameManager::*buy)();
  std::string_view levelKey;
};

void PrintTo(const Purchase& p, std::ostream* os) { *os << p.what; }

class PurchaseSave : public GameFixture, public ::testing::WithParamInterface<Purchase> {};

// A purchase is one commit of coins and level: when the level cannot be written, neither is
// saved, and the purchase is not made.
TEST_P(PurchaseSave, CoinsAndTheUpgradeAreSavedTogetherOrNotAtAll) {
  WriteScene("m", R"({"objects": [{"name": "GM", "components": [{"type": "CGameManager"}]}]})");
  Start().LoadSceneNow("m");
  CGameManager& gm = *CGameManager::Instance;
  engine().store().SetInt(MyConstant::keyCoin, 1000);

  const std::string coin(MyConstant::keyCoin), level(GetParam().levelKey);
  EXPECT_TRUE((gm.*GetParam().buy)());
  std::map<std::string, int> disk = OnDisk(storeFile());
  const int coinsSaved = disk[coin];
  EXPECT_LT(coinsSaved, 1000) << "a purchase that is saved";
  EXPECT_EQ(disk[level], 1);

  RefuseSavesOf(storeFile(), level);
  EXPECT_FALSE((gm.*GetParam().buy)());
  disk = OnDisk(storeFile());
  EXPECT_EQ(disk[coin], coinsSaved) << "the coins of the failed purchase are not spent on disk";
  EXPECT_EQ(disk[level], 1) << "nor is the level raised";
  EXPECT_EQ(engine().store().GetInt(coin), coinsSaved) << "the purchase is undone in memory";
  EXPECT_EQ(engine().store().GetInt(level), 1);
  EXPECT_THAT(engine().log().TakeLines(),
              ::testing::Contains(::testing::HasSubstr("could not save")));
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, PurchaseSave,
    ::testing::Values(Purchase{"HookSize", &CGameManager::OpenNextHockSize,
                               MyConstant::keyIndexHockSize},
                      Purchase{"Length", &CGameManager::OpenNextLength, MyConstant::keyIndexLength},
                      Purchase{"OfflineEarn", &CGameManager::OpenNextEarnOffline,
                               MyConstant::keyIndexOfflineEarn}),
    [](const auto& info) { return std::string(info.param.what); });

// Another connection holds the write lock past the busy time-out: the purchase cannot be saved.
sqlite3* HoldWriteLock(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  return db;
}

// The save's folder takes no more bytes: the write-ahead log may not grow.
class FullDisk {
 public:
  explicit FullDisk(const std::filesystem::path& file) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = std::filesystem::file_size(file.string() + "-wal");
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() { Free(); }
  void Free() {
    if (freed_) return;
    freed_ = true;
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
  bool freed_ = false;
};

class PurchaseRefused : public GameFixture {
 protected:
  void SetUp() override {
    WriteScene("m", R"({"objects": [{"name": "GM", "components": [{"type": "CGameManager"}]}]})");
    Start().LoadSceneNow("m");
    engine().store().SetInt(MyConstant::keyCoin, 100000);
  }
  CGameManager& gm() { return *CGameManager::Instance; }
  // What the running game holds is what is on disk.
  void ExpectMemoryIsDisk() {
    std::map<std::string, int> memory;
    for (const auto& [key, value] : engine().store().Entries()) {
      if (const int* number = std::get_if<int>(&value)) memory[key] = *number;
    }
    EXPECT_EQ(memory, OnDisk(storeFile()));
  }
};

// A purchase that is not on disk is not made: its coins and its level are as before, and the
// next purchase that is saved does not carry the payment without the upgrade.
TEST_F(PurchaseRefused, WhileAnotherConnectionHoldsTheSave) {
  sqlite3* other = HoldWriteLock(storeFile());
  EXPECT_FALSE(gm().OpenNextHockSize());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(engine().store().GetInt(MyConstant::keyCoin), 100000);
  EXPECT_EQ(engine().store().GetInt(MyConstant::keyIndexHockSize), 0);

  const int price = gm().GetPriceLength();
  EXPECT_TRUE(gm().OpenNextLength());
  std::map<std::string, int> disk = OnDisk(storeFile());
  EXPECT_EQ(disk[std::string(MyConstant::keyCoin)], 100000 - price);
  EXPECT_EQ(disk[std::string(MyConstant::keyIndexHockSize)], 0);
  EXPECT_EQ(disk[std::string(MyConstant::keyIndexLength)], 1);
  ExpectMemoryIsDisk();
}

TEST_F(PurchaseRefused, OnAFullDiskAndNotHalfSavedWhenSpaceComesBack) {
  FullDisk full(storeFile());
  for (int i = 0; i < 28; ++i) EXPECT_FALSE(gm().OpenNextHockSize()) << i;
  full.Free();
  EXPECT_EQ(engine().store().GetInt(MyConstant::keyCoin), 100000);
  const int price = gm().GetPriceHockSize();
  EXPECT_TRUE(gm().OpenNextHockSize());
  std::map<std::string, int> disk = OnDisk(storeFile());
  EXPECT_EQ(disk[std::string(MyConstant::keyCoin)], 100000 - price);
  EXPECT_EQ(disk[std::string(MyConstant::keyIndexHockSize)], 1);
  ExpectMemoryIsDisk();
}

}  // namespace
}  // namespace gm::test
