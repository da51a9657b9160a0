#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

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

// A purchase is one commit: were the coins and the level saved apart, a failed second save
// would leave the coins spent on disk for an upgrade that was not saved.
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
  EXPECT_TRUE((gm.*GetParam().buy)());
  disk = OnDisk(storeFile());
  EXPECT_EQ(disk[coin], coinsSaved) << "the coins of the failed purchase are not spent on disk";
  EXPECT_EQ(disk[level], 1) << "nor is the level raised";
  EXPECT_LT(engine().store().GetInt(coin), coinsSaved) << "the running game keeps what it did";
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

}  // namespace
}  // namespace gm::test
