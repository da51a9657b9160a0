#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "engine/audio/audio_recording.h"
#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/back_button.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/CGameManager.h"
#include "game/core/MoneyText.h"
#include "game/core/MyConstant.h"
#include "game/levels/GamePlayScript.h"
#include "game/levels/LevelSpawnScript.h"
#include "game/menus/front/LevelRecords.h"
#include "game/menus/front/MenuPlayFishAble.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "game/sealife/BomScript.h"
#include "game/sealife/CFishScript.h"
#include "game/sealife/CItemSpeed.h"
#include "game/sealife/CSaoBien.h"
#include "game/sealife/CTraiScript.h"
#include "game/sealife/ClockScript.h"
#include "game/sealife/ItemGiamVanToc.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

constexpr float kStep = 0.02f;

// The level rules played through the real play scene, as a player meets them.
class LevelRulesScene : public GameFixture {
 protected:
  void SetUp() override { useGameData = true; }

  void Open(int level, int levelMax, const std::function<void(KeyValueStore&)>& save = {}) {
    LuoiCauScript::numberFishNow = 0;
    Engine& e = Start();
    e.store().DeleteAll();
    e.store().SetInt(MyConstant::keyLevelNow, level);
    e.store().SetInt(MyConstant::keyLevelMax, levelMax);
    e.store().SetInt(MyConstant::keyNumberLevel, 25);
    if (save) save(e.store());
    e.LoadSceneNow("test");
    Frames(1, kStep);
  }

  GameObject& At(const std::string& path) {
    GameObject* object = engine().world().FindPath(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }
  bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
  bool Tap(const std::string& path) { return At(path).GetComponent<Button>()->Click(); }
  std::string TextOf(const std::string& path) { return At(path).GetComponent<Text>()->text; }
  GameObject& Hook() { return *engine().world().FindWithTag("luoiCau"); }
  DayCauScript& Line() { return *At("dayCau").GetComponent<DayCauScript>(); }
  GamePlayScript& Play() { return *At("GamePlay").GetComponent<GamePlayScript>(); }
  int Coins() { return engine().store().GetInt(MyConstant::keyCoin); }

  template <class Pred>
  bool RunUntil(Pred done, int limit = 6000) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1, kStep);
    return done();
  }

  void StartLevel() {
    ASSERT_TRUE(RunUntil([&] { return engine().time().timeScale == 0; }, 20));
    ASSERT_TRUE(Tap("Canvas/BgStartLevel/Panel/btStart"));
    Frames(50, kStep);
  }
  void Cast() {
    ASSERT_TRUE(Tap("Canvas/BgWin/btPlay"));
    ASSERT_EQ(Line().typeAction, TypeAction::ThaCau);
  }

  template <class T>
  int CountOf() {
    return static_cast<int>(engine().world().FindComponentsOfType(engine().types().Of<T>()).size());
  }

  // What the sea's rules would change while nobody fishes.
  struct Sea {
    int tally, coins, levelScore, fish, bombs, clocks, speedUps, slowDowns, starfish;
    float timePlay, duckX;
    std::vector<float> clams;
    bool operator==(const Sea&) const = default;
    friend void PrintTo(const Sea& s, std::ostream* out) {
      *out << "tally " << s.tally << ", coins " << s.coins << ", progress " << s.levelScore
           << ", fish " << s.fish << ", bombs " << s.bombs << ", clocks " << s.clocks
           << ", speed-ups " << s.speedUps << ", slow-downs " << s.slowDowns << ", starfish "
           << s.starfish << ", time " << s.timePlay << ", duck at " << s.duckX << ", clams";
      for (const float t : s.clams) *out << " " << t;
    }
  };
  Sea SeaNow() {
    Sea sea{Play().cast.tally(),
            Coins(),
            Play().levelScore,
            CountOf<CFishScript>(),
            CountOf<BomScript>(),
            CountOf<ClockScript>(),
            CountOf<CItemSpeed>(),
            CountOf<ItemGiamVanToc>(),
            CountOf<CSaoBien>(),
            Play().timePlay,
            At("vitTroi").transform().position().x,
            {}};
    for (Component* c : engine().world().FindComponentsOfType(engine().types().Of<CTraiScript>())) {
      sea.clams.push_back(static_cast<CTraiScript*>(c)->time);
    }
    return sea;
  }
  // Game time passes in the longest frames the engine takes.
  void Wait(float seconds) { Frames(static_cast<int>(seconds / 0.1f), 0.1f); }

  // A swimming fish of the level, put in the way of the rising hook.
  CFishScript& FishAboveTheHook(bool big) {
    CFishScript* fish = nullptr;
    for (GameObject* f : engine().world().FindAllWithTag("fish")) {
      auto* script = f->GetComponent<CFishScript>();
      if (script && script->fishAction == EnumFishAction::Boi && !script->isBigFish) fish = script;
    }
    if (!fish) throw std::runtime_error("the level released no fish");
    // Only this one is in the hook's way: the others leave the sea and the slots stop.
    for (GameObject* f : engine().world().FindAllWithTag("fish")) {
      if (f != &fish->gameObject()) f->SetActive(false);
    }
    const int level = engine().store().GetInt(MyConstant::keyLevelNow);
    if (GameObject* spawner = engine().world().Find("AddLevel" + std::to_string(level))) {
      spawner->GetComponent<LevelSpawnScript>()->StopAllRoutines();
    }
    fish->isBigFish = big;
    const Vec3 h = Hook().transform().position();
    fish->velocity = Vec2(0, 0);
    fish->transform().SetPosition(Vec3(h.x, h.y + 4, -1));
    return *fish;
  }
};

// A fish caught far left of the basket flies for longer than the hook's usual wait: the result
// panel still comes only once it has landed, and shows its score, or a big fish's loss.
TEST_F(LevelRulesScene, AFarCatchLandsBeforeTheResultPanelAndCountsOnItsOwnCast) {
  for (const bool big : {false, true}) {
    Open(1, 1);
    StartLevel();
    Cast();
    ASSERT_TRUE(RunUntil([&] { return Line().typeAction == TypeAction::KeoCau; }));
    CFishScript& fish = FishAboveTheHook(big);
    ASSERT_TRUE(RunUntil([&] { return fish.fishAction == EnumFishAction::CanCau; }, 300));
    // Steered to the far left just before the surface.
    const Vec3 h = Hook().transform().position();
    Hook().transform().SetPosition(Vec3(-9.5f, h.y, h.z));
    ASSERT_TRUE(RunUntil([&] { return Line().typeAction == TypeAction::Nghi; }));
    bool panelBeforeLanding = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          const bool landed = fish.fishAction == EnumFishAction::Boi;
          panelBeforeLanding |= !landed && Shown("Canvas/BgPreWin");
          return landed;
        },
        1000));
    EXPECT_FALSE(panelBeforeLanding) << (big ? "big" : "small");
    ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/BgPreWin"); }, 300));
    const int value = big ? -fish.score : fish.score;
    EXPECT_EQ(TextOf("Canvas/BgPreWin/Panel/Coin"), MoneyText(value));
    EXPECT_EQ(Play().levelScore, std::max(0, value)) << "a loss takes at most what is there";
  }
}

// Every cast collected, the level is still won: its progress is what was brought up.
TEST_F(LevelRulesScene, APlayerWhoCollectsEveryCastWinsOnTheLevelsProgress) {
  Open(1, 1);
  StartLevel();
  Play().scoreMax = 1;
  Cast();
  ASSERT_TRUE(RunUntil([&] { return Line().typeAction == TypeAction::KeoCau; }));
  CFishScript& fish = FishAboveTheHook(false);
  ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/BgPreWin"); }));
  ASSERT_TRUE(Tap("Canvas/BgPreWin/Panel/btCollectPreWin"));
  EXPECT_EQ(Coins(), fish.score);
  EXPECT_EQ(Play().cast.tally(), 0);
  Play().timePlay = 1;
  Cast();  // the clock stands on the upgrade board; it runs out during the next cast
  ASSERT_TRUE(RunUntil([&] { return CGameManager::Instance->gameState != EnumStateGame::Play; }));
  EXPECT_EQ(CGameManager::Instance->gameState, EnumStateGame::Win);
  EXPECT_EQ(Coins(), fish.score) << "the collected cast is not paid again";
  EXPECT_EQ(engine().store().GetInt(MyConstant::keyLevelMax), 2);
  EXPECT_EQ(TextOf("Canvas/TopBar/GoalPill/Text"), std::to_string(fish.score) + "/1");
}

// The clock runs out while the hook sinks: the rig comes back under the rod and stays there.
TEST_F(LevelRulesScene, ALevelEndingWhileTheHookDropsBringsTheRigToRest) {
  Open(1, 1);
  StartLevel();
  const Vec3 rest = Hook().transform().localPosition();
  Cast();
  Frames(30, kStep);
  ASSERT_EQ(Line().typeAction, TypeAction::ThaCau);
  ASSERT_LT(Hook().transform().position().y, rest.y - 3);
  Play().timePlay = 0;
  ASSERT_TRUE(RunUntil([&] { return CGameManager::Instance->gameState == EnumStateGame::Lose; }));
  Frames(2, kStep);
  EXPECT_EQ(Line().typeAction, TypeAction::Nghi);
  EXPECT_EQ(Hook().transform().localPosition(), rest);
  Frames(200, kStep);
  EXPECT_EQ(Hook().transform().localPosition(), rest) << "it does not go on sinking";
  EXPECT_FALSE(Shown("Canvas/BgPreWin")) << "the level's end settled the cast";
}

// The time runs out while the hook sinks, or with a fish on the rising hook: what was caught
// still counts, and the level is decided as soon as it has landed, before a result panel
// could start another cast.
TEST_F(LevelRulesScene, ATimeOutDuringACastCountsItsCatchAndDecidesOnceItHasLanded) {
  for (const bool pulling : {false, true}) {
    Open(1, 1);
    StartLevel();
    Cast();
    CFishScript* fish = nullptr;
    if (pulling) {
      ASSERT_TRUE(RunUntil([&] { return Line().typeAction == TypeAction::KeoCau; }));
      fish = &FishAboveTheHook(false);
      ASSERT_TRUE(RunUntil([&] { return fish->fishAction == EnumFishAction::CanCau; }, 300));
    } else {
      Frames(20, kStep);
    }
    const int catchScore = fish ? fish->score : 0;
    Play().scoreMax = std::max(1, catchScore);
    Play().timePlay = 0;
    bool panel = false;
    ASSERT_TRUE(RunUntil([&] {
      const bool decided = CGameManager::Instance->gameState != EnumStateGame::Play;
      panel |= !decided && (Shown("Canvas/BgPreWin") || Shown("Canvas/BgWin/btPlay"));
      return decided;
    }));
    EXPECT_FALSE(panel) << "nothing offered another cast in between";
    EXPECT_EQ(CGameManager::Instance->gameState,
              pulling ? EnumStateGame::Win : EnumStateGame::Lose);
    if (fish) {
      EXPECT_EQ(fish->fishAction, EnumFishAction::Boi) << "landed first";
    }
    EXPECT_EQ(Coins(), catchScore) << "credited once";
    Frames(300, kStep);
    EXPECT_EQ(Coins(), catchScore);
    EXPECT_FALSE(Shown("Canvas/BgPreWin"));
  }
}

// The lost panel's continue plays the same level again; previous level is not offered at 1.
TEST_F(LevelRulesScene, TheLostPanelReplaysTheLevelAndLevelOneOffersNoPreviousLevel) {
  Open(3, 5);
  StartLevel();
  Play().timePlay = 0;
  ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/BgLevelLose"); }));
  EXPECT_TRUE(Shown("Canvas/BgLevelLose/Panel/btBackLevel"));
  EXPECT_FALSE(Shown("Canvas/BgLevelLose/Panel/btShareLose")) << "a share button that only hides";
  ASSERT_TRUE(Tap("Canvas/BgLevelLose/Panel/btContinueLevel"));
  Frames(2, kStep);
  EXPECT_EQ(engine().store().GetInt(MyConstant::keyLevelNow), 3);
  EXPECT_FALSE(Shown("Canvas/BgLevelLose")) << "the scene was loaded again";
  EXPECT_EQ(TextOf("Canvas/TopBar/LevelPill/Text"), "Lv:3");

  Open(1, 1);
  for (const char* panel : {"Canvas/BgLevelWin", "Canvas/BgLevelLose"}) {
    At(panel).SetActive(true);
    EXPECT_FALSE(Shown(std::string(panel) + "/Panel/btBackLevel")) << panel;
  }
}

// The device's back button pauses the level and, pressed again, plays on.
TEST_F(LevelRulesScene, TheBackButtonPausesAndContinues) {
  Open(1, 1);
  StartLevel();
  Cast();
  ASSERT_TRUE(BackButton::Press(engine().world()));
  EXPECT_TRUE(Shown("Canvas/BgPause"));
  EXPECT_EQ(CGameManager::Instance->gameState, EnumStateGame::Pause);
  EXPECT_EQ(engine().time().timeScale, 0);
  ASSERT_TRUE(BackButton::Press(engine().world()));
  EXPECT_FALSE(Shown("Canvas/BgPause"));
  EXPECT_EQ(CGameManager::Instance->gameState, EnumStateGame::Play);
  EXPECT_EQ(engine().time().timeScale, 1);
}

// Paused and continued where the clock or the level stands, the game is given back as it was:
// the start panel's clock stays stopped, and a lost level is not decided a second time.
TEST_F(LevelRulesScene, ContinueGivesBackWhatThePauseInterrupted) {
  const struct {
    const char* at;
    bool lost;  // the level has been played to its end
  } cases[] = {{"the start panel", false}, {"the lost panel", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    Open(3, 5);
    ASSERT_TRUE(RunUntil([&] { return engine().time().timeScale == 0; }, 20));
    if (c.lost) {
      ASSERT_TRUE(Tap("Canvas/BgStartLevel/Panel/btStart"));
      Play().timePlay = 0;
      ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/BgLevelLose"); }));
      Frames(50, kStep);
    }
    const EnumStateGame state = CGameManager::Instance->gameState;
    const float timeScale = engine().time().timeScale;
    ASSERT_TRUE(BackButton::Press(engine().world()));
    ASSERT_TRUE(Shown("Canvas/BgPause"));
    ASSERT_TRUE(BackButton::Press(engine().world()));
    EXPECT_FALSE(Shown("Canvas/BgPause"));
    EXPECT_EQ(CGameManager::Instance->gameState, state);
    EXPECT_EQ(engine().time().timeScale, timeScale);
    Frames(300, kStep);
    EXPECT_TRUE(Shown(c.lost ? "Canvas/BgLevelLose" : "Canvas/BgStartLevel"));
    EXPECT_EQ(ReadLevelRecords(engine().store())[3].plays, c.lost ? 1 : 0);
  }
}

// Behind the start panel the top bar already tells the level's goal and its whole time.
TEST_F(LevelRulesScene, TheStartPanelShowsTheGoalAndTheLevelsTime) {
  for (const int level : {6, 17}) {
    Open(level, level);
    ASSERT_TRUE(RunUntil([&] { return engine().time().timeScale == 0; }, 20));
    const int goal = Play().scoreMax;
    ASSERT_GT(goal, 0);
    EXPECT_EQ(TextOf("Canvas/TopBar/GoalPill/Text"), "0/" + std::to_string(goal));
    EXPECT_EQ(TextOf("Canvas/TopBar/TimePill/Text"), level < 16 ? "01:00" : "01:30");
  }
}

// In the first tenth of a second the panel's frame, START with it, is not up yet; a start
// called then (as a driver may) runs the level, and the panel's own showing later freezes
// nothing.
TEST_F(LevelRulesScene, StartBeforeThePanelHasShownLeavesTheGameRunning) {
  Open(1, 1);
  EXPECT_TRUE(Shown("Canvas/BgStartLevel/Dim"));
  EXPECT_FALSE(Shown("Canvas/BgStartLevel/Panel/btStart"));
  EXPECT_FALSE(Tap("Canvas/BgStartLevel/Panel/btStart"));
  At("FishAble").GetComponent<MenuPlayFishAble>()->clickStartGame();
  Frames(100, kStep);
  EXPECT_EQ(engine().time().timeScale, 1);
  EXPECT_FALSE(Shown("Canvas/BgStartLevel"));
  EXPECT_NE(engine().world().Find("1001"), nullptr) << "the spawner started";
  Cast();
  Frames(100, kStep);
  EXPECT_LT(Play().timePlay, 60);
}

// Reading the upgrade board or the result panel costs no level time; fishing does.
TEST_F(LevelRulesScene, TheClockStandsWhileAPanelBetweenCastsWaitsForThePlayer) {
  Open(1, 1);
  StartLevel();
  const float onBoard = Play().timePlay;
  Frames(150, kStep);
  EXPECT_EQ(Play().timePlay, onBoard) << "upgrade board";
  Cast();
  Frames(150, kStep);
  EXPECT_LT(Play().timePlay, onBoard) << "during the cast";
  ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/BgPreWin"); }));
  const float onResult = Play().timePlay;
  Frames(150, kStep);
  EXPECT_EQ(Play().timePlay, onResult) << "result panel";
}

// A player who leaves a panel between casts open finds the sea as it was: the duck has not
// bitten, no spawner has released, nothing has drifted or scored. Out on the next cast the sea
// runs again.
TEST_F(LevelRulesScene, APanelBetweenCastsHoldsTheSea) {
  for (const int level : {14, 24}) {
    SCOPED_TRACE(level);
    Open(level, level);
    StartLevel();
    Cast();
    Wait(4);
    ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/BgPreWin"); }));
    for (const char* panel : {"result panel", "upgrade board"}) {
      SCOPED_TRACE(panel);
      const Sea before = SeaNow();
      ASSERT_GT(before.fish, 0);
      Wait(300);
      EXPECT_EQ(SeaNow(), before);
      if (Shown("Canvas/BgPreWin")) {
        ASSERT_TRUE(Tap("Canvas/BgPreWin/Panel/btCollectPreWin"));
      }
      if (Shown("Canvas/BgRate")) {
        ASSERT_TRUE(Tap("Canvas/BgRate/Panel/btLater"));
      }
    }
    const Sea onBoard = SeaNow();
    Cast();
    Wait(5);
    const Sea fishing = SeaNow();
    EXPECT_NE(fishing.duckX, onBoard.duckX) << "the duck swims on during a cast";
    EXPECT_GT(fishing.fish, onBoard.fish) << "the slots release again";
    EXPECT_LT(fishing.timePlay, onBoard.timePlay);
  }
}

// Once the level has ended nothing reaches the coins on its own, however long its end panel is
// read: the duck does not bite, and a catch that lands after the end waits on the panel
// until the player leaves through it.
TEST_F(LevelRulesScene, NothingReachesTheCoinsAfterTheEndButThroughItsPanel) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    Open(14, 14, [](KeyValueStore& s) { s.SetInt(MyConstant::keyCoin, 970); });
    StartLevel();
    Play().levelScore = won ? Play().scoreMax : 0;
    Play().timePlay = 0;
    const char* panel = won ? "Canvas/BgLevelWin" : "Canvas/BgLevelLose";
    ASSERT_TRUE(RunUntil([&] { return Shown(panel); }));
    Play().UpdateScore(30);  // the last catch lands after the end
    Wait(90);
    EXPECT_EQ(Coins(), 970);
    EXPECT_EQ(Play().cast.tally(), 30) << "it waits on the panel";
    ASSERT_TRUE(Tap(std::string(panel) + (won ? "/Panel/btNextLevel" : "/Panel/btContinueLevel")));
    EXPECT_EQ(Coins(), 1000);
  }
}

// Winning the last level does not promise a next one: the campaign is complete, a trophy
// stands for the basket, and the button plays the level again. Any other win reads as always.
TEST_F(LevelRulesScene, WinningTheLastLevelCompletesTheCampaignAndOffersItAgain) {
  for (const int level : {24, 25}) {
    SCOPED_TRACE(level);
    const bool last = level == 25;
    Open(level, level);
    StartLevel();
    Play().levelScore = Play().scoreMax;
    Play().timePlay = 0;
    ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/BgLevelWin"); }));
    const std::string p = "Canvas/BgLevelWin/Panel/";
    EXPECT_EQ(Shown(p + "Title"), !last);
    EXPECT_EQ(Shown(p + "TitleLast"), last);
    EXPECT_EQ(Shown(p + "TextLast"), last);
    EXPECT_EQ(Shown(p + "Trophy"), last);
    EXPECT_EQ(Shown(p + "btNextLevel/LabelLast"), last);
    EXPECT_EQ(Shown(p + "btNextLevel/Label"), !last);
    if (last) {
      EXPECT_EQ(TextOf(p + "TitleLast"), "All levels won!");
      EXPECT_EQ(TextOf(p + "btNextLevel/LabelLast"), "Play again");
    }
    ASSERT_TRUE(Tap(p + "btNextLevel"));
    Frames(2, kStep);
    EXPECT_EQ(engine().store().GetInt(MyConstant::keyLevelNow), 25)
        << (last ? "the same level again" : "the next level");
    EXPECT_FALSE(Shown("Canvas/BgLevelWin"));
  }
}

// Unlocking a kind on the start panel rings the coins and cheers the new kind over the board
// for a moment.
TEST_F(LevelRulesScene, UnlockingAKindRingsTheCoinsAndCheersIt) {
  Open(5, 5, [](KeyValueStore& s) { s.SetInt(MyConstant::keyCoin, 5000); });
  ASSERT_TRUE(RunUntil([&] { return engine().time().timeScale == 0; }, 20));
  auto& sounds = dynamic_cast<RecordingAudio&>(engine().audio());
  sounds.TakeLabels();
  ASSERT_TRUE(Tap("Canvas/BgStartLevel/Panel/Cards/Card6"));
  const auto played = sounds.TakeLabels();
  EXPECT_NE(std::find(played.begin(), played.end(), "MakeCoinDropButtonSound"), played.end());
  Frames(1, kStep);
  ASSERT_TRUE(Shown("Canvas/UnlockCheer"));
  EXPECT_EQ(At("Canvas/UnlockCheer/Picture").GetComponent<Image>()->sprite,
            At("Canvas/GrFishAble/Able6").GetComponent<Image>()->sprite);
  EXPECT_TRUE(Shown("Canvas/BgWin")) << "over the board";
  Frames(100, kStep);
  EXPECT_FALSE(Shown("Canvas/UnlockCheer"));
}

// Buying a kind on the start panel spends coins the upgrade board must show at once.
TEST_F(LevelRulesScene, BuyingAFishKindRedrawsTheCoinsAndTheUpgradeBoard) {
  Open(5, 5, [](KeyValueStore& s) { s.SetInt(MyConstant::keyCoin, 250); });
  ASSERT_TRUE(RunUntil([&] { return engine().time().timeScale == 0; }, 20));
  ASSERT_EQ(TextOf("Canvas/BgWin/CoinTotal/Text"), "$250");
  const std::string priceBefore = TextOf("Canvas/BgWin/btLength/Price");
  ASSERT_TRUE(Tap("Canvas/BgStartLevel/Panel/Cards/Card6"));
  const int left = Coins();
  ASSERT_LT(left, 250);
  EXPECT_EQ(TextOf("Canvas/BgWin/CoinTotal/Text"), "$" + std::to_string(left));
  EXPECT_EQ(TextOf("Canvas/BgWin/btLength/Price"), priceBefore);
}

}  // namespace
}  // namespace gm::test
