/*
 * Drives GamePlayScript in a small scene written as JSON and checks its clock, its win or loss,
 * the coins and levels it saves, and its floating score text. Most tests start a level with Play,
 * set the goal, score and time left by hand, and call changeTextTime once for each tick they want,
 * so no game time has to pass; tests about timing let Seconds run instead. Outcomes are read from
 * the game manager's state, the store and the objects shown. Table rows call Play again, so that
 * each row starts a level of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/HookChoice.h"
#include "game/levels/GamePlayScript.h"
#include "game/levels/level_fixture.h"
#include "game/sealife/CFishScript.h"

namespace gm::test {
namespace {

// The level play object with its texts and panels, a camera and a canvas.
class LevelPlay : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    CopyGameData(
        {"resources/UI/TextScore.json", "art/icon_up.svg"});  // the game's own floating text
    // The two scenes differ only in the Canvas component. The object named Canvas and its children
    // exist in both, so the script's paths resolve either way.
    WriteScene("play", Scene(R"({"type": "Canvas"})"));
    WriteScene("no_canvas", Scene(""));
  }

  // The paths in the GamePlayScript entry name objects of this same text, so a renamed object
  // needs its path changed too. The panels start inactive, so a panel that shows later was
  // switched on by the code under test. The position of Ads is repeated as numbers in the floating
  // text test.
  static std::string Scene(const std::string& canvas) {
    return R"({"objects": [)" + Services() + R"(,
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, -10, -10],
       "components": [{"type": "Camera", "orthographicSize": 16}]},
      {"name": "Canvas", "components": [)" +
           canvas + R"(], "children": [
        {"name": "Score", "components": [{"type": "Text"}]},
        {"name": "Time", "components": [{"type": "Text"}]},
        {"name": "Pre", "active": false, "children": [
          {"name": "Win", "active": false}, {"name": "Lose", "active": false}]},
        {"name": "BgWin", "active": false},
        {"name": "BgLose", "active": false},
        {"name": "BgRate", "active": false}]},
      {"name": "Ads", "active": false, "position": [3, -14, 0]},
      {"name": "GamePlay", "components": [{"type": "GamePlayScript",
        "textScore": "Canvas/Score", "textTime": "Canvas/Time", "preEndGameUI": "Canvas/Pre",
        "preWin": "Canvas/Pre/Win", "preLose": "Canvas/Pre/Lose", "BgWin": "Canvas/BgWin",
        "BgLose": "Canvas/BgLose", "BgRate": "Canvas/BgRate", "MyAds": "Ads"}]}]})";
  }

  // Looks the script up on every call and keeps no pointer, so it follows the scene when Play is
  // called again. The result is not checked for null: a scene must be loaded first.
  GamePlayScript& play() {
    return *engine().world().FindPath("GamePlay")->GetComponent<GamePlayScript>();
  }
  // Counts the parents as well: Canvas/Pre/Win shows only while Canvas/Pre is active too.
  bool Shown(std::string_view path) { return engine().world().FindPath(path)->activeInHierarchy(); }
  std::string TimeText() {
    return engine().world().FindPath("Canvas/Time")->GetComponent<Text>()->text;
  }
  std::string ScoreText() {
    return engine().world().FindPath("Canvas/Score")->GetComponent<Text>()->text;
  }
  // A swimming fish; a hidden one stands for a fish hanging on the hook.
  void AddFish(bool big, bool active = true) {
    GameObject& fish = engine().world().CreateObject("fish");
    fish.SetTag("fish");
    fish.AddComponent<CFishScript>().isBigFish = big;
    fish.SetActive(active);
  }
};

TEST_F(LevelPlay, StartGivesSixtySecondsUpToLevelFifteenAndNinetyFromSixteen) {
  const struct {
    int level;
    float seconds;
  } cases[] = {{1, 60}, {15, 60}, {16, 90}, {25, 90}, {0, 60}};
  // Levels 15 and 16 stand on the two sides of the step, and level 0 falls on the sixty-second
  // side.
  for (const auto& c : cases) {
    Play("play", c.level);
    EXPECT_EQ(play().timePlay, c.seconds) << "level " << c.level;
    EXPECT_EQ(play().cast.tally(), 0);
    EXPECT_EQ(play().scoreMax, 0) << "the game manager's goal until a spawner sets one";
  }
}

TEST_F(LevelPlay, ClockTicksOncePerSecondOfGameTimeAndStandsWhileNotInPlay) {
  Play("play", 3);
  play().scoreMax = 300;
  play().levelScore = 120;
  // Ticks come at whole seconds, so 3.5 seconds hold three: 60 - 3 = 57. The spare half second
  // keeps each later check away from a tick. The paused stretch runs to 5.5 and swallows ticks
  // four and five, the stopped time scale adds nothing, and the last second reaches tick six,
  // which gives 56.
  Seconds(3.5f);
  EXPECT_EQ(play().timePlay, 57);
  EXPECT_EQ(TimeText(), "00:57");
  EXPECT_EQ(ScoreText(), "120/300");

  manager().gameState = EnumStateGame::Pause;
  play().levelScore = 150;
  Seconds(2);
  EXPECT_EQ(play().timePlay, 57) << "a pause holds the clock";
  EXPECT_EQ(ScoreText(), "150/300") << "but the texts are refreshed";

  manager().gameState = EnumStateGame::Play;
  engine().SetTimeScale(0);
  Seconds(2);
  EXPECT_EQ(play().timePlay, 57) << "the tick runs on game time";
  engine().SetTimeScale(1);
  Seconds(1);
  EXPECT_EQ(play().timePlay, 56);
}

TEST_F(LevelPlay, TimeTextShowsMinutesAndSecondsWithTwoDigits) {
  const struct {
    float left;
    const char* text;
  } cases[] = {{90, "01:30"},   {65, "01:05"}, {60, "01:00"},   {9, "00:09"},
               {0.7f, "00:00"}, {0, "00:00"},  {-0.5f, "00:00"}};
  Play("play", 1);
  // In play each call would first take a second off, so 90 would show as 01:29, and a time of 0
  // would end the level. Paused, the call only writes the text: fractions are dropped (0.7 gives
  // 00:00) and negative times show as zero.
  manager().gameState = EnumStateGame::Pause;
  for (const auto& c : cases) {
    play().timePlay = c.left;
    play().changeTextTime();
    EXPECT_EQ(TimeText(), c.text) << c.left;
  }
}

TEST_F(LevelPlay, GoalReachedWinsEarlyOnlyWhenNoSmallFishSwimsAndNoClamLies) {
  const struct {
    const char* what;
    bool smallFish, bigFish, hiddenSmallFish, clam;
    bool wins;
  } cases[] = {
      {"empty sea", false, false, false, false, true},
      {"only big fish", false, true, false, false, true},
      {"a small fish on the hook is not in the sea", false, false, true, false, true},
      {"a small fish swims", true, true, false, false, false},
      {"a clam lies", false, false, false, true, false},
  };
  for (const auto& c : cases) {
    Play("play", 4, 4);
    if (c.smallFish) AddFish(false);
    if (c.bigFish) AddFish(true);
    if (c.hiddenSmallFish) AddFish(false, false);
    // The bare name is enough to count as a clam; the object has no component.
    if (c.clam) engine().world().CreateObject("Trai(Clone)");
    play().scoreMax = 100;
    play().levelScore = 100;
    play().changeTextTime();
    EXPECT_EQ(manager().gameState, c.wins ? EnumStateGame::Win : EnumStateGame::Play) << c.what;
    // The tick takes its second in the won rows too: 60 becomes 59 whether or not the level ends.
    EXPECT_EQ(play().timePlay, 59) << c.what;
    EXPECT_EQ(Shown("Canvas/Pre/Win"), c.wins) << c.what;
  }
}

TEST_F(LevelPlay, TimeOutWinsAtTheGoalEvenWithFishLeftAndLosesBelowIt) {
  for (const bool reached : {true, false}) {
    Play("play", 2, 2);
    // The small fish bars the early win. With 200 of 200 the first call therefore leaves the level
    // in play, and the win can come only from the clock.
    AddFish(false);
    play().scoreMax = 200;
    play().levelScore = reached ? 200 : 199;
    play().timePlay = 1;
    play().changeTextTime();
    EXPECT_EQ(play().timePlay, 0);
    EXPECT_EQ(TimeText(), "00:00");
    EXPECT_EQ(manager().gameState, EnumStateGame::Play) << "the last second still counts";
    // The call that brings the time from 1 to 0 does not end the level; the next one, which finds
    // it at 0, does.
    play().changeTextTime();
    EXPECT_EQ(manager().gameState, reached ? EnumStateGame::Win : EnumStateGame::Lose);
    EXPECT_EQ(Shown("Canvas/Pre"), true);
    EXPECT_EQ(Shown("Canvas/Pre/Win"), reached);
    EXPECT_EQ(Shown("Canvas/Pre/Lose"), !reached);
    const auto labels = audio().TakeLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), reached ? "MakeGameWinSound" : "MakeGameLoseSound");
    EXPECT_EQ(store().GetInt(MyConstant::keyLevelMax), reached ? 3 : 2);
    EXPECT_EQ(play().levelScore, reached ? 200 : 199) << "the progress stays as it was";
  }
}

// Whatever is still uncollected when the level ends is paid once, with the hook's bonus, won
// or lost; what was collected before is never paid again.
TEST_F(LevelPlay, TheEndCreditsTheUncollectedCastOnceWonOrLost) {
  // The hook's bonus scales the tally before it is paid, in losses as well. Hook 3 turns 47 into
  // 61.1, paid as 61; hook 2 turns -10 into -12, so 100 coins become 88. With hook 0 a tally of
  // -30 against 20 coins would give -10 and stops at 0.
  const struct {
    bool won;
    int hookType, tally, coinsBefore, coinsAfter;
  } cases[] = {
      {true, 0, 50, 10, 60},    {false, 0, 50, 10, 60}, {true, 3, 47, 0, 61},
      {true, 0, 0, 40, 40},     {false, 0, -30, 20, 0},  // a loss never takes the coins below 0
      {false, 2, -10, 100, 88},
  };
  for (const auto& c : cases) {
    Play("play", 2, 2);
    store().SetInt(MyConstant::keyCoin, c.coinsBefore);
    store().SetInt(MyConstant::keyLuoiCauTypeNow, c.hookType);
    // A hook type that has an ownership key is also marked as owned, so the row describes a player
    // who has the hook in use.
    if (!OwnedHookKey(c.hookType).empty()) store().SetInt(OwnedHookKey(c.hookType), 1);
    play().scoreMax = 200;
    play().levelScore = c.won ? 500 : 100;
    // Sets the tally directly, leaving levelScore alone: levelScore decides between win and loss,
    // the tally decides what is paid.
    play().cast.Reset(c.tally);
    play().timePlay = 0;
    play().changeTextTime();
    ASSERT_EQ(manager().gameState, c.won ? EnumStateGame::Win : EnumStateGame::Lose);
    EXPECT_EQ(store().GetInt(MyConstant::keyCoin), c.coinsAfter) << c.tally;
    EXPECT_EQ(play().cast.tally(), 0) << "nothing is left to be collected a second time";
    play().changeTextTime();
    EXPECT_EQ(store().GetInt(MyConstant::keyCoin), c.coinsAfter) << "an ended level stays";
  }
  // A catch of the last cast that lands after the end waits in the tally for the end panel:
  // nothing reaches the coins on its own.
  Play("play", 2, 2);
  store().SetInt(MyConstant::keyCoin, 5);
  play().scoreMax = 10;
  play().timePlay = 0;
  play().changeTextTime();
  play().UpdateScore(30);
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), 5);
  EXPECT_EQ(play().cast.tally(), 30);
  EXPECT_EQ(play().levelScore, 30);
}

TEST_F(LevelPlay, ALevelWithoutAGoalIsNeverWonByTheClock) {
  Play("play", 3, 3);
  ASSERT_EQ(play().scoreMax, 0);
  // Score and goal are both 0 here, so a plain "score has reached goal" test would hold at the
  // first tick. A goal of 0 has to be ruled out separately, both for the early win and when the
  // time runs out.
  Seconds(5);
  EXPECT_EQ(manager().gameState, EnumStateGame::Play) << "an empty sea at goal 0 is no early win";
  play().timePlay = 0;
  play().changeTextTime();
  EXPECT_EQ(manager().gameState, EnumStateGame::Lose);
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelMax), 3);
}

TEST_F(LevelPlay, EndPanelFollowsThePreFrameAfterThreeAndAFifthSeconds) {
  for (const bool win : {true, false}) {
    Play("play", 1);
    play().scoreMax = 1;
    play().levelScore = win ? 1 : 0;
    play().timePlay = 0;
    play().changeTextTime();
    const char* panel = win ? "Canvas/BgWin" : "Canvas/BgLose";
    // The checks at 3.1 and 3.3 seconds bracket the change at 3.2, leaving a tenth on each side
    // for the length of a frame.
    Seconds(3.1f);
    EXPECT_FALSE(Shown(panel));
    EXPECT_TRUE(Shown("Canvas/Pre"));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(panel));
    EXPECT_FALSE(Shown("Canvas/Pre"));
    EXPECT_TRUE(Shown("Ads"));
    EXPECT_FALSE(Shown(win ? "Canvas/BgLose" : "Canvas/BgWin"));
  }
}

TEST_F(LevelPlay, WinningTheHighestLevelOpensTheNextUpToTheLastLevel) {
  // Winning level 5 with 5 as the highest opens 6, while winning level 3 again leaves 5. A count
  // of 0 opens nothing. In the last row the saved 28 stays as it is: it is treated as the last
  // level but not written back as 25.
  const struct {
    int now, max, count, after;
  } cases[] = {{5, 5, 25, 6},
               {3, 5, 25, 5},
               {24, 24, 25, 25},
               {25, 25, 25, 25},
               {1, 1, 0, 1},
               // Saved counts and highest levels past the last level read as the last level.
               {24, 24, 30, 25},
               {25, 25, 30, 25},
               {25, 28, 30, 28}};
  for (const auto& c : cases) {
    Play("play", c.now, c.max, c.count);
    play().scoreMax = 1;
    play().levelScore = 1;
    play().timePlay = 0;
    play().changeTextTime();
    ASSERT_EQ(manager().gameState, EnumStateGame::Win);
    EXPECT_EQ(store().GetInt(MyConstant::keyLevelMax), c.after)
        << c.now << " of " << c.max << " / " << c.count;
  }
}

TEST_F(LevelPlay, RatePopupComesWithTheWinOfRateLevelsOnly) {
  const struct {
    int level;
    bool rate;
  } cases[] = {{2, true}, {10, true}, {20, true}, {11, false}, {1, false}, {25, false}};
  for (const auto& c : cases) {
    Play("play", c.level, c.level);
    play().scoreMax = 1;
    play().levelScore = 1;
    play().timePlay = 0;
    play().changeTextTime();
    // Checked right after the ending tick with no time run, so the popup does not wait for the end
    // panel.
    EXPECT_EQ(Shown("Canvas/BgRate"), c.rate) << "level " << c.level;
  }
  Play("play", 10, 10);
  play().scoreMax = 5;
  play().timePlay = 0;
  play().changeTextTime();
  EXPECT_FALSE(Shown("Canvas/BgRate")) << "a lost rate level shows no popup";
}

TEST_F(LevelPlay, UpdateScoreAddsAndFloatsAPinnedTextThatGoesAfterASecond) {
  Play("play", 1);
  play().cast.Reset(100);
  // The loop runs for more than two seconds, and the pause keeps the clock from counting them.
  manager().gameState = EnumStateGame::Pause;
  // The loss comes first, while levelScore is still 0, so that its lower limit is put to the test.
  for (const int s : {-40, 25}) {
    play().UpdateScore(s);
    GameObject* text = Find("TextScore(Clone)");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->parent(), Find("Canvas"));
    EXPECT_EQ(text->GetComponent<Text>()->text, s < 0 ? "\u2212$40" : "+$25");
    // Anchored at the screen point of the ads object moved by whole units within the range.
    const auto* rect = text->GetComponent<RectTransform>();
    // Equal anchors pin the text to one point instead of stretching it with the canvas.
    EXPECT_EQ(rect->anchorMin, rect->anchorMax);
    Camera* camera = Camera::Main(engine().world());
    // The camera stands at z -10 and the ads object at z 0, so a depth of 10 leads back to the
    // plane of the ads object.
    const Vec3 at = camera->ViewportToWorldPoint(Vec3(rect->anchorMin, 10));
    // 3 and -14 are the position of Ads in Scene. The offset is not one fixed value, so the test
    // asks only for whole steps, from -2 to 1 across and from -3 to 2 upwards, with a little slack
    // for float rounding.
    const float dx = at.x - 3, dy = at.y - (-14);
    EXPECT_NEAR(dx, std::round(dx), 1e-3);
    EXPECT_NEAR(dy, std::round(dy), 1e-3);
    EXPECT_TRUE(dx >= -2.001f && dx <= 1.001f) << dx;
    EXPECT_TRUE(dy >= -3.001f && dy <= 2.001f) << dy;
    Seconds(0.9f);
    EXPECT_NE(Find("TextScore(Clone)"), nullptr);
    // 1.1 seconds have now passed. The text must be gone before the next pass, or Find could
    // return the old one by its name.
    Seconds(0.2f);
    EXPECT_EQ(Find("TextScore(Clone)"), nullptr);
  }
  // The tally takes both amounts in full, 100 - 40 + 25 = 85. levelScore stays at 0 through the
  // loss and then rises to 25.
  EXPECT_EQ(play().cast.tally(), 85);
  EXPECT_EQ(play().levelScore, 25) << "a loss takes at most what the level has brought up";
  EXPECT_EQ(ScoreText(), "25/0") << "and shows at once";
}

TEST_F(LevelPlay, WithoutACanvasComponentTheScoreCountsButNoTextIsMade) {
  Play("no_canvas", 1);
  play().UpdateScore(30);
  // A frame passes before the search, so a text made with a delay of one frame would be found as
  // well.
  Frames(1);
  EXPECT_EQ(play().cast.tally(), 30);
  EXPECT_TRUE(engine().world().FindAllNamed("TextScore(Clone)", true).empty());
}

TEST_F(LevelPlay, ShareRewardAddsTwoHundredCoins) {
  Play("play", 1);
  store().SetInt(MyConstant::keyCoin, 15);
  // The reward goes to the saved coins at once, 15 + 200 = 215, without waiting for the level to
  // end.
  play().ShareFaceSuccess();
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), 215);
}

}  // namespace
}  // namespace gm::test
