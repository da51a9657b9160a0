/*
 * Drives the panel that opens a level by showing the locked fish kinds, on a small scene built as
 * JSON text for each case. Open() writes the scene, saves level and coins, loads it and runs until
 * the panel has stopped the clock; the tests then call the panel's click methods directly and read
 * back the pictures' places, the spawner's lists, the coins and the time scale. A kind's number is
 * both the name of its picture and its one-based place in the price list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/rect_transform.h"
#include "game/core/CGameManager.h"
#include "game/core/MyConstant.h"
#include "game/levels/FishsHelp.h"
#include "game/menus/front/MenuPlayFishAble.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

// Three pictures per row at x = 0, 100, 200, all hidden; the spawner of level `level` with
// its lists, and the play menu's tutorial overlay.
std::string Row(const std::string& name) {
  // The children's names are the kind numbers, so a path such as Canvas/Able/2 leads to kind 2,
  // whose picture starts at (2 - 1) * 100 = 100.
  std::string row = R"({"name": ")" + name + R"(", "children": [)";
  for (int k = 1; k <= 3; ++k) {
    row += R"({"name": ")" + std::to_string(k) + R"(", "active": false, "components": [
      {"type": "RectTransform", "anchoredPosition": [)" +
           std::to_string((k - 1) * 100) + R"(, 0]}, {"type": "Image"}]})";
    if (k < 3) row += ",";
  }
  return row + "]}";
}

// The order of the paths matters: entry k - 1 of the array is the picture of kind k.
std::string Pictures(const std::string& row) {
  return R"(["Canvas/)" + row + R"(/1", "Canvas/)" + row + R"(/2", "Canvas/)" + row + R"(/3"])";
}

// Both lists come as JSON text, such as [3, 2], and are pasted in as they are. The spawner's name
// ends in the level because the panel finds it by that name.
std::string UnlockScene(int level, const std::string& open, const std::string& locked) {
  return R"({"objects": [
    {"name": "GM", "components": [{"type": "CGameManager"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         Row("Able") + "," + Row("NotAble") + "," + Row("Begin") + R"(,
      {"name": "Start"},
      {"name": "Popup", "active": false},
      {"name": "Tutorial"}]},
    {"name": "Menu", "components": [{"type": "CMenuPlayScript", "tutorial": "Canvas/Tutorial"}]},
    {"name": "AddLevel)" +
         std::to_string(level) + R"(", "components": [{"type": "FishsHelp",
      "arrayFishAbles": )" +
         open + R"(, "arrayFishNotAbles": )" + locked + R"(}]},
    {"name": "Panel", "components": [{"type": "MenuPlayFishAble",
      "imagesFishAble": )" +
         Pictures("Able") + R"(, "imagesFishNotAble": )" + Pictures("NotAble") +
         R"(, "imagesFishNotAbleBegin": )" + Pictures("Begin") + R"(,
      "grFishNotAbleBegin": "Canvas/Start", "pireFishs": [100, 250, 400],
      "popupNotEnoughCoin": "Canvas/Popup"}]}]})";
}

class FishUnlockPanel : public GameFixture {
 protected:
  // The scene for `level` with the saved level and coins, run past the panel's 0.1 s.
  void Open(int level, const std::string& open, const std::string& locked, int coins = 0) {
    // DeleteAll() keeps coins from an earlier case in a loop out of this one, and level and coins
    // are saved before the load so that the scene starts with them. On return the panel has
    // already stopped the clock.
    WriteScene("play", UnlockScene(level, open, locked));
    Engine& e = Start();
    e.store().DeleteAll();
    e.store().SetInt(MyConstant::keyLevelNow, level);
    e.store().SetInt(MyConstant::keyCoin, coins);
    e.LoadSceneNow("play");
    Frames(8);  // 0.13 s of game time
  }

  World& world() { return engine().world(); }
  bool Shown(const std::string& path) { return world().FindPath(path)->activeInHierarchy(); }
  float X(const std::string& path) {
    return world().FindPath(path)->GetComponent<RectTransform>()->anchoredPosition.x;
  }
  // Looked up on each call, since another Open() in the same test replaces the scene and its
  // objects.
  MenuPlayFishAble& panel() { return *world().FindPath("Panel")->GetComponent<MenuPlayFishAble>(); }
  FishsHelp& spawner(int level) {
    return *world().FindPath("AddLevel" + std::to_string(level))->GetComponent<FishsHelp>();
  }
  std::vector<bool> ShownRow(const std::string& row) {
    return {Shown("Canvas/" + row + "/1"), Shown("Canvas/" + row + "/2"),
            Shown("Canvas/" + row + "/3")};
  }
};

// Loads the scene by hand instead of through Open(), which would run past the moment at 0.05 s
// when the panel has not yet acted.
TEST_F(FishUnlockPanel, AfterATenthOfASecondShowsTheLockedKindsAndStopsTheClock) {
  WriteScene("play", UnlockScene(7, "[1]", "[3, 2]"));
  Start().store().DeleteAll();
  engine().store().SetInt(MyConstant::keyLevelNow, 7);
  engine().LoadSceneNow("play");
  Frames(3);  // 0.05 s
  EXPECT_EQ(engine().time().timeScale, 1);
  EXPECT_EQ(ShownRow("Begin"), (std::vector<bool>{false, false, false}));
  Frames(5);
  EXPECT_EQ(engine().time().timeScale, 0);
  EXPECT_EQ(ShownRow("Begin"), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(X("Canvas/Begin/3"), 0) << "kind 3 comes first and takes the first slot";
  EXPECT_EQ(X("Canvas/Begin/2"), 100);
  EXPECT_FALSE(spawner(7).isStartAddFish);
  Frames(30);
  EXPECT_FALSE(spawner(7).isStartAddFish) << "nothing starts while the panel waits";
}

// The same lists at levels 16, 17 and 18 put the change exactly between 16 and 17, and show that
// it is a threshold and not a special case of level 17.
TEST_F(FishUnlockPanel, FromLevelSeventeenTheStartPanelOffersOnlyTheFirstLockedKind) {
  const struct {
    int level;
    std::vector<bool> shown;
  } cases[] = {{16, {false, true, true}}, {17, {false, true, false}}, {18, {false, true, false}}};
  for (const auto& c : cases) {
    Open(c.level, "[1]", "[2, 3]");
    EXPECT_EQ(ShownRow("Begin"), c.shown) << "level " << c.level;
  }
}

TEST_F(FishUnlockPanel, StartRestoresPlayLaysOutThePlayPicturesAndRaisesTheStartFlag) {
  Open(7, "[1, 2]", "[3]");
  // Lose is set first so that the Play seen below has to come from the click.
  CGameManager::Instance->gameState = EnumStateGame::Lose;
  panel().clickStartGame();
  EXPECT_EQ(CGameManager::Instance->gameState, EnumStateGame::Play);
  EXPECT_FALSE(Shown("Canvas/Start"));
  EXPECT_FALSE(Shown("Canvas/Tutorial"));
  EXPECT_EQ(engine().time().timeScale, 1);
  EXPECT_TRUE(spawner(7).isStartAddFish);
  EXPECT_EQ(ShownRow("Able"), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(X("Canvas/Able/1"), 0);
  EXPECT_EQ(X("Canvas/Able/2"), 100) << "kinds counting up from 1 stay where they stand";
  EXPECT_EQ(ShownRow("NotAble"), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(X("Canvas/NotAble/3"), 200) << "locked kinds fill from the back";
}

TEST_F(FishUnlockPanel, PicturesMoveOntoTheSlotsInListOrder) {
  // Slots are the pictures' own places, read as the layout goes along. For the open list [3, 1],
  // kind 3 takes picture 1's x of 0, then kind 1 takes x 100 from picture 2, which has not moved.
  Open(7, "[3, 1]", "[2, 1]");
  panel().clickStartGame();
  EXPECT_EQ(X("Canvas/Able/3"), 0);
  EXPECT_EQ(X("Canvas/Able/1"), 100);
  EXPECT_EQ(X("Canvas/NotAble/2"), 200) << "first locked kind on the last slot";
  EXPECT_EQ(X("Canvas/NotAble/1"), 200) << "the slot before is kind 2's picture, already moved";
}

TEST_F(FishUnlockPanel, AListedKindWithoutAPictureUsesNoSlot) {
  // Kind 9 is past the three pictures, so it is passed over and kind 2 gets the first slot, at 0
  // instead of its own 100.
  Open(7, "[9, 2]", "[]");
  panel().clickStartGame();
  EXPECT_EQ(X("Canvas/Able/2"), 0);
  EXPECT_EQ(ShownRow("Able"), (std::vector<bool>{false, true, false}));
}

TEST_F(FishUnlockPanel, BuyingAKindPaysItsPriceUnlocksItForThisPlayAndStarts) {
  const struct {
    int coins;
    int index;
    int coinsAfter;
  } cases[] = {{250, 2, 0}, {1000, 3, 600}};
  // With prices of 100, 250 and 400, kind 2 takes exactly 250 and leaves 0, so coins equal to the
  // price are enough; kind 3 leaves 1000 - 400 = 600.
  for (const auto& c : cases) {
    Open(7, "[1]", "[3, 2, 3]", c.coins);
    panel().clickUnlock(c.index);
    EXPECT_EQ(engine().store().GetInt(MyConstant::keyCoin), c.coinsAfter);
    EXPECT_EQ(spawner(7).arrayFishAbles, (std::vector<std::int32_t>{1, c.index}));
    EXPECT_EQ(spawner(7).arrayFishNotAbles.size(), 2u) << "only the first occurrence goes";
    EXPECT_TRUE(spawner(7).isStartAddFish);
    EXPECT_FALSE(Shown("Canvas/Start"));
    EXPECT_EQ(engine().time().timeScale, 1);
    EXPECT_EQ(engine().log().TakeLines().back(), "AddLevel7");
  }
  // The scene of the last case is still loaded: taking the first 3 out of [3, 2, 3] leaves 2, 3,
  // while taking the last one would leave 3, 2.
  EXPECT_EQ(spawner(7).arrayFishNotAbles, (std::vector<std::int32_t>{2, 3}));
}

TEST_F(FishUnlockPanel, ShortCoinsShowThePopupAndChangeNothingUntilClosed) {
  // One coin under kind 2's price of 250.
  Open(7, "[1]", "[2]", 249);
  panel().clickUnlock(2);
  EXPECT_TRUE(Shown("Canvas/Popup"));
  EXPECT_EQ(engine().store().GetInt(MyConstant::keyCoin), 249);
  EXPECT_EQ(spawner(7).arrayFishNotAbles, (std::vector<std::int32_t>{2}));
  EXPECT_FALSE(spawner(7).isStartAddFish);
  panel().clickClosePopup();
  EXPECT_FALSE(Shown("Canvas/Popup"));
  EXPECT_TRUE(Shown("Canvas/Start"));
  EXPECT_EQ(engine().time().timeScale, 0);
}

TEST_F(FishUnlockPanel, AKindWithoutAPriceIsRefusedWithALogLine) {
  Open(7, "[1]", "[2]", 5000);
  // Empties the log of earlier lines, so that the single line counted below comes from the click.
  engine().log().TakeLines();
  // Just below and just above the priced kinds 1 to 3; with 5000 coins, a lack of money cannot be
  // the reason for the refusal.
  for (int index : {0, 4}) {
    panel().clickUnlock(index);
    const auto lines = engine().log().TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("fish kind " + std::to_string(index)), std::string::npos) << lines[0];
  }
  EXPECT_EQ(engine().store().GetInt(MyConstant::keyCoin), 5000);
  EXPECT_TRUE(Shown("Canvas/Start"));
}

TEST_F(FishUnlockPanel, WithoutASpawnerTheStartStillHidesThePanelAndRestartsTheClock) {
  Open(7, "[1]", "[2]");
  // The level changes after the load, so this also shows that the spawner's name is put together
  // at the click and not when the scene starts.
  engine().store().SetInt(MyConstant::keyLevelNow, 30);
  panel().clickStartGame();
  EXPECT_FALSE(Shown("Canvas/Start"));
  EXPECT_EQ(engine().time().timeScale, 1);
  EXPECT_FALSE(spawner(7).isStartAddFish) << "AddLevel30 is looked for, not AddLevel7";
}

}  // namespace
}  // namespace gm::test
