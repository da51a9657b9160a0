#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/core/HookChoice.h"
#include "game/menus/front/StoreLink.h"
#include "game/menus/play_menu_scene.h"
#include "game/sealife/CFishScript.h"
#include "game/sealife/ClockScript.h"

namespace gm::test {
namespace {

class PlayRewards : public PlayMenuScene {
 protected:
  // The upgrade panel after a cast that earned `tally` with hook type `hookType`.
  void AfterCast(int tally, int hookType, int coins = 0, bool owned = true) {
    Open([&](KeyValueStore& s) {
      s.SetInt(MyConstant::keyLuoiCauTypeNow, hookType);
      if (owned && !OwnedHookKey(hookType).empty()) s.SetInt(OwnedHookKey(hookType), 1);
      s.SetInt(MyConstant::keyCoin, coins);
    });
    play()->cast.Reset(tally);
  }
};

TEST_F(PlayRewards, ResultPanelOffersTheTallyWithTenPercentPerHookType) {
  const struct {
    int tally, hookType;
    const char* offer;
  } cases[] = {{47, 3, "$61"}, {5, 1, "$5"},   {0, 0, "$0"},          {10, 6, "$16"},
               {47, 0, "$47"}, {19, 5, "$28"}, {-47, 3, "\u2212$61"}, {1000, 2, "$1200"}};
  for (const auto& c : cases) {
    AfterCast(c.tally, c.hookType);
    menu().clickRestart();
    menu().ShowPreWin();
    EXPECT_EQ(TextAt("BgPreWin/Coin"), c.offer) << c.tally << " with hook " << c.hookType;
    EXPECT_TRUE(Shown("BgPreWin"));
    EXPECT_FALSE(ShownSelf("BgPlay"));
    EXPECT_FALSE(ShownSelf("BgPlay/ImageLength"));
  }
}

// The bonus is the hook's on the line: a saved choice the player does not own, or no shop hook
// at all, fishes with the starting hook and pays no bonus.
TEST_F(PlayRewards, AChosenHookThePlayerDoesNotOwnPaysNoBonus) {
  // An owned hook 3 would lift 47 to 61, so $47 shows that ownership decides the bonus.
  for (const int hookType : {3, 7, -2}) {
    AfterCast(47, hookType, 0, /*owned=*/false);
    menu().ShowPreWin();
    EXPECT_EQ(TextAt("BgPreWin/Coin"), "$47") << "hook " << hookType;
  }
}

TEST_F(PlayRewards, EachCollectCreditsItsMultipleEmptiesTheTallyAndReturnsToUpgrades) {
  const struct {
    const char* button;
    int coinsAfter;
  } cases[] = {
      {"BgPreWin/Collect", 100 + 61}, {"BgPreWin/X3", 100 + 183}, {"BgPreWin/X6", 100 + 366}};
  for (const auto& c : cases) {
    AfterCast(47, 3, 100);
    menu().ShowPreWin();
    Object("BgPreWin/X3").SetActive(true);  // both offers, whatever the draw
    Object("BgPreWin/X6").SetActive(true);
    ASSERT_TRUE(Click(c.button)) << c.button;
    EXPECT_EQ(Coins(), c.coinsAfter) << c.button;
    EXPECT_EQ(TextAt("BgWin/Coins"), "$" + std::to_string(c.coinsAfter));
    EXPECT_EQ(play()->cast.tally(), 0);
    EXPECT_TRUE(Shown("BgWin"));
    EXPECT_FALSE(ShownSelf("BgPreWin"));
    EXPECT_EQ(audio().TakeLabels(), std::vector<std::string>{"MakeCoinCollectButtonSound"});
  }
}

TEST_F(PlayRewards, AnEmptyCastCreditsNothingButStillReturnsWithItsSound) {
  AfterCast(0, 4, 75);
  menu().ShowPreWin();
  // Called directly, since a tally of 0 puts no multiplied offer on the panel. Six times 0 leaves
  // the 75 coins as they were.
  menu().ClickCollectMoreX6();
  EXPECT_EQ(Coins(), 75);
  EXPECT_TRUE(Shown("BgWin"));
  EXPECT_EQ(audio().TakeLabels().size(), 1u);
}

// A cast that cost points is collected as it is: no multiplied offer, and the coins stop at 0.
TEST_F(PlayRewards, ALossIsNeverMultipliedAndNeverTakesTheCoinsBelowZero) {
  // Hook 0 keeps the bonus out of the sums. A loss of 40 on 100 coins leaves 60 with each button,
  // where a tripled loss would end at 0; on 25 coins it would be -15 and stops at 0. A gain of 7
  // tripled on 25 gives 46.
  const struct {
    int tally, coins;
    const char* button;
    bool offered;
    int coinsAfter;
  } cases[] = {
      {-40, 100, "BgPreWin/Collect", false, 60}, {-40, 100, "BgPreWin/X3", false, 60},
      {-40, 100, "BgPreWin/X6", false, 60},      {-40, 25, "BgPreWin/Collect", false, 0},
      {0, 25, "BgPreWin/Collect", false, 25},    {7, 25, "BgPreWin/X3", true, 46},
  };
  for (const auto& c : cases) {
    AfterCast(c.tally, 0, c.coins);
    menu().ShowPreWin();
    EXPECT_EQ(ShownSelf("BgPreWin/X3") || ShownSelf("BgPreWin/X6"), c.offered) << c.tally;
    // Pressed anyway (a stale tap, a driver call): the value counts once.
    Object("BgPreWin/X3").SetActive(true);
    Object("BgPreWin/X6").SetActive(true);
    ASSERT_TRUE(Click(c.button));
    EXPECT_EQ(Coins(), c.coinsAfter) << c.tally << " " << c.button;
    EXPECT_EQ(TextAt("BgWin/Coins"), "$" + std::to_string(c.coinsAfter));
  }
}

// The level's progress is what was brought up during the level; a collect empties only the
// cast's tally.
TEST_F(PlayRewards, ACollectKeepsTheLevelsProgress) {
  AfterCast(0, 0, 0);
  play()->UpdateScore(40);
  play()->UpdateScore(-15);
  menu().ShowPreWin();
  ASSERT_TRUE(Click("BgPreWin/Collect"));
  play()->UpdateScore(30);
  menu().ShowPreWin();
  ASSERT_TRUE(Click("BgPreWin/Collect"));
  EXPECT_EQ(Coins(), 55);
  EXPECT_EQ(play()->cast.tally(), 0);
  EXPECT_EQ(play()->levelScore, 55);
}

// The panel tells what the cast brought up: while a catch is still flying to the basket (or
// hangs on the hook) it waits, and the catch's score, a loss included, is on it.
TEST_F(PlayRewards, TheResultPanelWaitsUntilEveryCatchHasLanded) {
  for (const EnumFishAction underway : {EnumFishAction::NhayVaoGio, EnumFishAction::CanCau}) {
    AfterCast(20, 0, 0);
    GameObject& fish = world().CreateObject("1001");
    fish.SetTag("fish");
    auto& script = fish.AddComponent<CFishScript>();
    Frames(1);  // started: swimming
    script.fishAction = underway;
    menu().ShowPreWin();
    Frames(30);
    EXPECT_FALSE(ShownSelf("BgPreWin")) << "a fish is still on its way";
    script.fishAction = EnumFishAction::Boi;  // a big fish lands: its loss is this cast's
    play()->UpdateScore(-25);
    Frames(1);
    EXPECT_TRUE(ShownSelf("BgPreWin"));
    EXPECT_EQ(TextAt("BgPreWin/Coin"), "\u2212$5");
    menu().ShowPreWin();
    EXPECT_TRUE(ShownSelf("BgPreWin"));
  }
  // A clock brought up on the cast is part of it too; one drifting free in the sea is not.
  AfterCast(20, 0, 0);
  GameObject& drifting = world().CreateObject("ItemClock(Clone)");
  drifting.AddComponent<ClockScript>();
  GameObject& caught = world().CreateObject("ItemClock(Clone)");
  auto& clock = caught.AddComponent<ClockScript>();
  Frames(1);
  clock.action = ClockAction::moveGioCa;
  menu().ShowPreWin();
  Frames(10);
  EXPECT_FALSE(ShownSelf("BgPreWin")) << "the clock is still flying";
  world().DestroyImmediate(caught);
  Frames(1);
  EXPECT_TRUE(ShownSelf("BgPreWin"));
}

// At the end of the level the waiting cast is credited by the level itself, so its result
// panel closes, and a panel due after the end does not open.
TEST_F(PlayRewards, TheLevelsEndClosesTheResultPanelAndCreditsItOnce) {
  AfterCast(30, 0, 10);
  menu().ShowPreWin();
  ASSERT_TRUE(ShownSelf("BgPreWin"));
  play()->scoreMax = 1;
  play()->levelScore = 1;
  play()->timePlay = 0;
  play()->changeTextTime();
  ASSERT_EQ(manager().gameState, EnumStateGame::Win);
  Frames(1);
  EXPECT_FALSE(ShownSelf("BgPreWin"));
  EXPECT_TRUE(ShownSelf("BgWin"));
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(TextAt("BgWin/Coins"), "$40");
  menu().ShowPreWin();
  EXPECT_FALSE(ShownSelf("BgPreWin"));
}

TEST_F(PlayRewards, ACreditPastTheLargestCoinCountStopsThere) {
  // Six times 1000 is 6000, but there is room for just 100 more. A plain int sum would overflow,
  // which is undefined in C++.
  AfterCast(1000, 0, INT_MAX - 100);
  menu().ClickCollectMoreX6();
  EXPECT_EQ(Coins(), INT_MAX);
}

TEST_F(PlayRewards, OneResultPanelInFourOffersSixFoldAndTheRestThreeFold) {
  AfterCast(10, 0);
  Object("BgPreWin/Collect").SetActive(false);
  int sixFold = 0;
  constexpr int kPanels = 800;
  for (int i = 0; i < kPanels; ++i) {
    // Each call draws the offer afresh, and the positive tally makes a multiplied offer due every
    // time.
    menu().ShowPreWin();
    const bool x6 = ShownSelf("BgPreWin/X6");
    ASSERT_NE(x6, ShownSelf("BgPreWin/X3")) << "exactly one multiplied offer";
    sixFold += x6;
  }
  // One in four gives about 200 of 800, with a standard deviation near 12. The accepted range, 141
  // to 259, reaches almost five deviations to each side, so a failure by bad luck is very rare.
  EXPECT_GT(sixFold, kPanels / 4 - 60);
  EXPECT_LT(sixFold, kPanels / 4 + 60);
  EXPECT_FALSE(ShownSelf("BgPreWin/Collect")) << "the plain collect is left alone";
}

TEST_F(PlayRewards, OnlyThePlainCollectSometimesAsksForARatingAndCountsIt) {
  AfterCast(0, 0);
  int shown = 0;
  constexpr int kCollects = 500;
  for (int i = 0; i < kCollects; ++i) {
    menu().ClickCollect();
    shown += ShownSelf("BgRate");
    // Closed each round, or a popup left open would be counted again in later rounds.
    menu().ClickCloseRatePopup();
  }
  EXPECT_EQ(store().GetInt(MyConstant::Key_Rate_Number), shown);
  // One in ten gives about 50 of 500; 21 to 79 are accepted.
  EXPECT_GT(shown, kCollects / 10 - 30);
  EXPECT_LT(shown, kCollects / 10 + 30);
  // The popup is not closed in this loop, so one raised by an earlier press can still be seen at
  // the end; the saved count is a second check.
  for (int i = 0; i < 100; ++i) {
    menu().ClickCollectMoreX3();
    menu().ClickCollectMoreX6();
  }
  EXPECT_FALSE(ShownSelf("BgRate"));
  EXPECT_EQ(store().GetInt(MyConstant::Key_Rate_Number), shown);
}

TEST_F(PlayRewards, RateAndLikeOpenTheStorePage) {
  Open();
  Object("BgRate").SetActive(true);
  menu().ClickRatePopup();
  EXPECT_FALSE(Shown("BgRate"));
  menu().clickLike();
  const std::string linkRate = StoreLinks::Of(engine()).linkRate();
  EXPECT_EQ(engine().platform().openedUrls, (std::vector<std::string>{linkRate, linkRate}));
  // Compared up to the id, so the test does not depend on which app the link names.
  EXPECT_EQ(linkRate.substr(0, linkRate.find("?id=")),
            "https://play.google.com/store/apps/details");
}

// The gift is the next hook: its picture, not that of the hook on the line.
TEST_F(PlayRewards, HookGiftPopupShowsTheNextHookAtItsLineLengths) {
  const struct {
    int hookType, lengthIndex;
    bool popup;
  } cases[] = {{0, 10, true},  {0, 11, true},  {0, 12, false}, {0, 9, false}, {1, 20, true},
               {1, 21, true},  {2, 30, true},  {2, 31, true},  {3, 35, true}, {3, 36, true},
               {4, 40, true},  {4, 41, true},  {5, 45, true},  {5, 46, true}, {5, 47, false},
               {1, 10, false}, {6, 45, false}, {6, 50, false}, {7, 50, false}};
  for (const auto& c : cases) {
    Open([&](KeyValueStore& s) {
      s.SetInt(MyConstant::keyLuoiCauTypeNow, c.hookType);
      if (!OwnedHookKey(c.hookType).empty()) s.SetInt(OwnedHookKey(c.hookType), 1);
      s.SetInt(MyConstant::keyIndexLength, c.lengthIndex);
    });
    EXPECT_EQ(Shown("HockGift"), c.popup) << c.hookType << " at " << c.lengthIndex;
    if (!c.popup) continue;
    for (int t = 0; t <= 6; ++t) {
      EXPECT_EQ(ShownSelf("HockGift/H" + std::to_string(t)), t == c.hookType + 1) << c.hookType;
    }
  }
}

// Its button takes the player to the hook shop, to open at the hook on offer; closed, the
// popup comes back at the next upgrade panel.
TEST_F(PlayRewards, HookGiftPopupLeadsToTheHookOnOfferAndComesBackAtEachUpgradePanel) {
  Open([](KeyValueStore& s) {
    s.SetInt(MyConstant::keyLuoiCauTypeNow, 2);
    s.SetInt(OwnedHookKey(2), 1);
    s.SetInt(MyConstant::keyIndexLength, 30);
  });
  ASSERT_TRUE(Shown("HockGift"));
  menu().ClickUnlockHock();
  EXPECT_EQ(manager().offeredHook, 3);
  menu().ClickCLoseUnlockHock();
  EXPECT_FALSE(Shown("HockGift"));
  menu().ShowWin();
  EXPECT_TRUE(Shown("HockGift"));
}

TEST_F(PlayRewards, NextLevelGoesUpToTheHighestReachedAndReloadsThePlayScene) {
  // The new level is now + 1, capped at the highest reached: 3 of 5 becomes 4, while 5 of 5 stays
  // 5. The scene is loaded again even when the level does not change.
  const struct { int now, max, after; } cases[] = {{3, 5, 4}, {5, 5, 5}, {1, 1, 1}};
  for (const auto& c : cases) {
    Open([&](KeyValueStore& s) {
      s.SetInt(MyConstant::keyLevelNow, c.now);
      s.SetInt(MyConstant::keyLevelMax, c.max);
    });
    manager().gameState = EnumStateGame::Win;
    Object("BgRate").SetActive(true);  // a mark that only a reload clears
    menu().clickNextLevel();
    EXPECT_EQ(store().GetInt(MyConstant::keyLevelNow), c.after);
    EXPECT_EQ(manager().gameState, EnumStateGame::Play);
    // The level and the state are already set by the click; these frames let the scene load happen
    // before its objects are read.
    Frames(2);
    Settle();
    EXPECT_FALSE(ShownSelf("BgRate")) << "the play scene was loaded again";
    EXPECT_EQ(TextAt("BgWin/Level"), "Lv:" + std::to_string(c.after));
  }
}

TEST_F(PlayRewards, ReplayLoadsTheSameLevelAgainWhateverTheHighestReached) {
  Open([&](KeyValueStore& s) {
    // The level is below the highest reached, so a replay that stepped up as clickNextLevel does
    // would show 4.
    s.SetInt(MyConstant::keyLevelNow, 3);
    s.SetInt(MyConstant::keyLevelMax, 5);
  });
  manager().gameState = EnumStateGame::Lose;
  Object("BgRate").SetActive(true);  // a mark that only a reload clears
  menu().clickReplayLevel();
  Frames(2);
  Settle();
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelNow), 3);
  EXPECT_FALSE(ShownSelf("BgRate"));
  EXPECT_EQ(TextAt("BgWin/Level"), "Lv:3");
}

TEST_F(PlayRewards, PreviousLevelIsOfferedFromTheSecondLevelOn) {
  for (const int level : {1, 2, 25}) {
    Open([&](KeyValueStore& s) { s.SetInt(MyConstant::keyLevelNow, level); });
    EXPECT_EQ(ShownSelf("BgLevelEnd/BackLevel"), level > 1) << level;
  }
}

TEST_F(PlayRewards, PreviousLevelStepsDownToLevelOneAndStaysThere) {
  const struct {
    int now, after;
    bool reloads;
  } cases[] = {{3, 2, true}, {2, 1, true}, {1, 1, false}};
  for (const auto& c : cases) {
    Open([&](KeyValueStore& s) { s.SetInt(MyConstant::keyLevelNow, c.now); });
    Object("BgRate").SetActive(true);  // a mark that only a reload clears
    menu().clickBackLevel();
    EXPECT_EQ(store().GetInt(MyConstant::keyLevelNow), c.after);
    Frames(1);
    EXPECT_EQ(ShownSelf("BgRate"), !c.reloads) << c.now;
  }
}

TEST_F(PlayRewards, ShareButtonsOfTheEndScreens) {
  Open();
  Object("BgPreWin").SetActive(true);
  menu().ClickShareFaceWin();
  // Checked between the two presses, so it speaks for the win button alone.
  EXPECT_TRUE(engine().platform().openedUrls.empty());
  menu().ClickShareFaceLose();
  EXPECT_FALSE(ShownSelf("BgPreWin/ShareLose"));
}

}  // namespace
}  // namespace gm::test
