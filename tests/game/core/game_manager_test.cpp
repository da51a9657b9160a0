/*
 * Checks the manager that turns three stored upgrade levels into hook capacity, line length,
 * offline earnings and their prices. The tests write levels and coins straight into the key-value
 * store, then call the manager's getters or purchase methods and read the store back. Purchases
 * take coins and raise a level, while the Video variants raise a level for free. The scene must be
 * loaded before the manager is used, because loading it is what sets the shared instance.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/core/CGameManager.h"
#include "game/core/MyConstant.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

class GameManager : public GameFixture {
 protected:
  void SetUp() override {
    WriteScene("m", R"({"objects": [{"name": "GM", "components": [{"type": "CGameManager",
                         "maxX": 7, "minX": -7, "maxY": -5, "minY": -40}]}]})");
    Start().LoadSceneNow("m");
    gm = CGameManager::Instance;
    ASSERT_NE(gm, nullptr);
  }
  KeyValueStore& store() { return engine().store(); }
  // Sets the levels directly, without paying, so a test can start at any point of the tracks,
  // including levels no purchase would reach.
  void Levels(int hook, int length, int offline) {
    store().SetInt(MyConstant::keyIndexHockSize, hook);
    store().SetInt(MyConstant::keyIndexLength, length);
    store().SetInt(MyConstant::keyIndexOfflineEarn, offline);
  }
  CGameManager* gm = nullptr;
};

// Loading the scene in SetUp already counts as the first launch, so the keys must exist before
// this test does anything.
TEST_F(GameManager, FirstLaunchCreatesZeroKeysAndLaterLaunchesKeepThem) {
  for (auto key : {MyConstant::keyCoin, MyConstant::keyIndexHockSize, MyConstant::keyIndexLength,
                   MyConstant::keyIndexOfflineEarn}) {
    EXPECT_TRUE(store().Has(key)) << key;
    EXPECT_EQ(store().GetInt(key), 0) << key;
  }
  store().SetInt(MyConstant::keyCoin, -12);
  store().SetInt(MyConstant::keyIndexLength, 9);
  // Starting again stands for a later launch. The checks read the store rather than `gm`, which
  // was set during the first one.
  Start().LoadSceneNow("m");
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), -12) << "a present key keeps even odd values";
  EXPECT_EQ(store().GetInt(MyConstant::keyIndexLength), 9);
}

TEST_F(GameManager, ASecondManagerRemovesItselfAndTheFirstStays) {
  // Both values differ from the first manager's, so the checks below would notice if the newcomer
  // had overwritten them.
  WriteScene("other", R"({"objects": [{"name": "GM", "components": [{"type": "CGameManager",
                             "maxX": 99, "hockSizeBegin": 50}]}]})");
  engine().LoadSceneNow("other");
  const auto managers = engine().world().FindAllNamed("GM", true);
  ASSERT_EQ(managers.size(), 1u);
  EXPECT_EQ(CGameManager::Instance, gm);
  EXPECT_FLOAT_EQ(gm->maxX, 7);
  EXPECT_EQ(gm->hockSizeBegin, 3);
  EXPECT_TRUE(gm->gameObject().persistent());
  EXPECT_EQ(gm->maxScore(), 0);
}

// One level `n` is used for all three tracks. `length` is stored as a positive number, though the
// getter returns it negated.
struct TrackRow {
  int n, capacity, hookPrice, length, lengthPrice, offline, offlinePrice;
};

// Each step adds a truncated fraction of the value before: a half up to level 4, then a quarter.
// The hook price goes from 45 to 45 + 22 = 67, and later from 150 to 150 + 37 = 187. Capacity and
// length grow evenly, by 1 and 10.
TEST_F(GameManager, TracksFollowTheWorkedTable) {
  const TrackRow rows[] = {
      {0, 3, 30, 20, 40, 10, 35},        {1, 4, 45, 30, 60, 15, 52},
      {2, 5, 67, 40, 90, 22, 78},        {3, 6, 100, 50, 135, 33, 117},
      {4, 7, 150, 60, 202, 49, 175},     {5, 8, 187, 70, 252, 61, 218},
      {6, 9, 233, 80, 315, 76, 272},     {7, 10, 291, 90, 393, 95, 340},
      {8, 11, 363, 100, 491, 118, 425},  {9, 12, 453, 110, 613, 147, 531},
      {10, 13, 566, 120, 766, 183, 663},
  };
  for (const TrackRow& r : rows) {
    Levels(r.n, r.n, r.n);
    EXPECT_EQ(gm->GetHockSize(), r.capacity) << "level " << r.n;
    EXPECT_EQ(gm->GetPriceHockSize(), r.hookPrice) << "level " << r.n;
    EXPECT_EQ(gm->GetLengthHock(), -r.length) << "level " << r.n;
    EXPECT_EQ(gm->GetPriceLength(), r.lengthPrice) << "level " << r.n;
    EXPECT_EQ(gm->GetOfflineEarn(), r.offline) << "level " << r.n;
    EXPECT_EQ(gm->GetPriceOfflineEarn(), r.offlinePrice) << "level " << r.n;
  }
  // Quarter steps take 183 at level 10 through 228, 285 and 356 to 445 at level 14; the step to 15
  // adds only an eighth.
  Levels(0, 0, 15);
  EXPECT_EQ(gm->GetOfflineEarn(), 500) << "445 + 445 / 8";
}

TEST_F(GameManager, ValuesPastTheIntRangeSaturateInsteadOfWrapping) {
  // The last levels whose prices still fit: 140 for the hook and 166 for offline earnings. One
  // level more reaches the limit.
  Levels(140, 55, 166);
  EXPECT_GT(gm->GetPriceHockSize(), 0);
  EXPECT_LT(gm->GetPriceHockSize(), INT_MAX);
  EXPECT_GT(gm->GetPriceOfflineEarn(), 0);
  EXPECT_LT(gm->GetPriceOfflineEarn(), INT_MAX);
  Levels(141, 55, 167);
  EXPECT_EQ(gm->GetPriceHockSize(), INT_MAX);
  EXPECT_EQ(gm->GetPriceOfflineEarn(), INT_MAX);
  Levels(INT_MAX, INT_MAX, INT_MAX);
  EXPECT_EQ(gm->GetPriceHockSize(), INT_MAX);
  EXPECT_EQ(gm->GetHockSize(), INT_MAX);
  EXPECT_EQ(gm->GetLengthHock(), INT_MIN);
  // The coins exactly equal the saturated price, so the purchase goes through and tries to raise a
  // level that is already INT_MAX.
  store().SetInt(MyConstant::keyCoin, INT_MAX);
  EXPECT_TRUE(gm->OpenNextHockSize());
  EXPECT_EQ(store().GetInt(MyConstant::keyIndexHockSize), INT_MAX) << "the level cannot wrap";
}

TEST_F(GameManager, HookSizePurchaseNeedsThePriceAndChangesNothingOtherwise) {
  // One coin short of the first price of 30; the exact amount is then enough and leaves zero.
  store().SetInt(MyConstant::keyCoin, 29);
  EXPECT_FALSE(gm->OpenNextHockSize());
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), 29);
  EXPECT_EQ(store().GetInt(MyConstant::keyIndexHockSize), 0);
  store().SetInt(MyConstant::keyCoin, 30);
  EXPECT_TRUE(gm->OpenNextHockSize());
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), 0);
  EXPECT_EQ(gm->GetHockSize(), 4);
  // The first offline upgrade costs 35, which leaves 65 and lifts the earnings from 10 to 15.
  store().SetInt(MyConstant::keyCoin, 100);
  EXPECT_TRUE(gm->OpenNextEarnOffline());
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), 65);
  EXPECT_EQ(gm->GetOfflineEarn(), 15);
}

TEST_F(GameManager, LineLengthStopsAtFiftyFiveForPurchaseAndGrant) {
  Levels(0, 54, 0);
  store().SetInt(MyConstant::keyCoin, 2'000'000'000);
  EXPECT_TRUE(gm->OpenNextLength());
  EXPECT_EQ(store().GetInt(MyConstant::keyIndexLength), 55);
  EXPECT_EQ(gm->GetLengthHock(), -570);
  // Taken after the paid step, so neither the refused purchase nor the three grants below may
  // change it.
  const int coins = store().GetInt(MyConstant::keyCoin);
  EXPECT_GT(gm->GetPriceLength(), 0) << "a price is still shown at the cap";
  EXPECT_FALSE(gm->OpenNextLength());
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), coins);
  gm->OpenNextLengthVideo();
  EXPECT_EQ(store().GetInt(MyConstant::keyIndexLength), 55);
  // Back to one below the cap, to show that the grant does raise the level when there is room.
  Levels(0, 54, 0);
  gm->OpenNextLengthVideo();
  EXPECT_EQ(store().GetInt(MyConstant::keyIndexLength), 55);
  gm->OpenNextHockSizeVideo();
  EXPECT_EQ(store().GetInt(MyConstant::keyIndexHockSize), 1);
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), coins) << "grants cost nothing";
}

TEST_F(GameManager, SceneTrackDefaultsChangeEveryValueAtOnce) {
  // The fields change after the scene has loaded, so the getters must work from their current
  // values: 100 + 50 = 150 for the price, and 30 + 2 * 10 = 50 for the length.
  gm->coinHockSizeBegin = 100;
  gm->lengthBegin = 30;
  Levels(1, 2, 0);
  EXPECT_EQ(gm->GetPriceHockSize(), 150);
  EXPECT_EQ(gm->GetLengthHock(), -50);
}

}  // namespace
}  // namespace gm::test
