/*
 * Plays the game's own front-end scenes by touch and back key, then checks the scene reached, the
 * texts and objects shown, and the values kept in the store. A test starts the engine itself,
 * through Launch or Start, and moves on by tapping buttons or by opening a scene by name. The
 * store ties the steps together: values are written before the scene that reads them is opened,
 * and they outlive both scene changes and a second start.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio_recording.h"
#include "engine/ui/back_button.h"
#include "engine/ui/image.h"
#include "game/core/MyConstant.h"
#include "game/game_config.h"
#include "game/menus/front/LevelRecords.h"
#include "game/menus/front_fixture.h"
#include "game/rig/LuoiCauScript.h"

namespace gm::test {
namespace {

// The scenes the button walk at the end of the tests visits. The play scene "test" is not among
// them, and a scene left out here escapes that check.
const char* const kFrontScenes[] = {"AskAge", "CBeginScene", "MapLevel", "SceneItem", "MainMenu"};

// The game's own front-end scenes, played by touch as a new player meets them.
class FrontEnd : public FrontFixture {
 protected:
  // The flag has to be set before the engine starts, so starting is left to Launch or to the test
  // body.
  void SetUp() override { useGameData = true; }

  // The app starting as main() starts it: the first scene of game.json.
  void Launch() {
    Start().LoadSceneNow(LoadGameConfig(dataDir()).firstScene);
    Frames(1);
  }
  // Jumps straight to a scene without a tap. The engine must be running, and store values the
  // scene should see on loading have to be written first.
  void Open(const std::string& scene) {
    engine().LoadSceneNow(scene);
    Frames(1);
  }
  // Tap runs one frame for the press and one for the release, so the scene change must be done
  // within those two. A failed ASSERT leaves this helper but not the calling test, which goes on
  // to its next step.
  void TapTo(const std::string& path, const std::string& scene) {
    ASSERT_TRUE(Tap(path)) << path << " took no tap";
    EXPECT_EQ(engine().sceneName(), scene) << "after tapping " << path;
  }
  // The frame after the press lets a scene change or a closing popup take effect before the caller
  // looks. The result tells whether something took the press.
  bool Back() {
    const bool handled = BackButton::Press(world());
    Frames(1);
    return handled;
  }
};

TEST_F(FrontEnd, FirstLaunchAsksTheAgeThenTheMenuStartsPlayAndTheNextLaunchSkipsTheQuestion) {
  Launch();
  ASSERT_EQ(engine().sceneName(), "AskAge");
  EXPECT_FALSE(store().Has(MyConstant::keyCoin) && store().Has(MyConstant::keyLevelMax));
  // 600 frames is more than three times the 185 after which the menu below has started play, so a
  // similar timer on this screen would show.
  Frames(600);
  EXPECT_EQ(engine().sceneName(), "AskAge") << "the question stays until answered";
  TapTo("Canvas/Panel/btOlder", "CBeginScene");
  EXPECT_EQ(store().GetInt(MyConstant::keyFirstTimeAskAge), 1);
  Frames(1);
  EXPECT_EQ(TextOf("Canvas/Coins/TextCoin"), "your coin\n0 ");
  for (const auto& [key, value] :
       std::initializer_list<std::pair<std::string_view, int>>{{MyConstant::keyNumberLevel, 25},
                                                               {MyConstant::keyLevelMax, 1},
                                                               {MyConstant::keyLevelNow, 1},
                                                               {MyConstant::keyCoin, 0},
                                                               {MyConstant::Key_Rate_Number, 0}}) {
    // Has is checked beside the value because two of the expected values are 0: they must really
    // be stored, not just read back as a default.
    EXPECT_TRUE(store().Has(key)) << key;
    EXPECT_EQ(store().GetInt(key), value) << key;
  }
  // The menu waits three seconds, 180 frames at 60 a second; 185 leaves a few frames for the scene
  // change.
  Frames(185);
  EXPECT_EQ(engine().sceneName(), "test") << "play starts by itself";
  const auto hooks = world().FindAllWithTag("luoiCau");
  // Stops the test here unless there is exactly one hook, since the next line indexes the list.
  ASSERT_EQ(hooks.size(), 1u);
  EXPECT_EQ(hooks[0]->GetComponent<LuoiCauScript>()->type, 0) << "the starting hook";

  // Starting again within the test stands for a restart of the app: the answer stored by the first
  // run is still there.
  Launch();
  EXPECT_EQ(engine().sceneName(), "CBeginScene") << "the second launch asks nothing";
}

TEST_F(FrontEnd, EveryScreenIsReachedAndLeftByTouch) {
  Launch();
  TapTo("Canvas/Panel/btYounger", "CBeginScene");
  TapTo("Canvas/BtMap", "MapLevel");
  TapTo("Canvas/btBack", "CBeginScene");
  TapTo("Canvas/BtItems", "SceneItem");
  // The three pages are panels inside SceneItem, so the scene name stays the same throughout. The
  // same btBack has two jobs: from a page it returns to Begin, and from Begin it leaves the scene,
  // as the tap after this loop shows.
  for (const char* page : {"btFishs", "btItems", "btLuoiCaus"}) {
    ASSERT_TRUE(Tap(std::string("Canvas/Begin/") + page)) << page;
    EXPECT_FALSE(Shown("Canvas/Begin")) << page;
    ASSERT_TRUE(Tap("Canvas/btBack")) << page;
    EXPECT_TRUE(Shown("Canvas/Begin")) << page;
    EXPECT_EQ(engine().sceneName(), "SceneItem");
  }
  TapTo("Canvas/btBack", "CBeginScene");
  TapTo("Canvas/BtRank", "MainMenu");
  TapTo("Canvas/btBack", "CBeginScene");
  TapTo("Canvas/BtPlay", "test");
  // The play scene leads back into the items scene from its pause panel.
  Frames(10);
  ASSERT_TRUE(Tap("Canvas/BgStartLevel/Panel/btStart"));
  ASSERT_TRUE(Tap("Canvas/TopBar/btPause"));
  TapTo("Canvas/BgPause/Panel/btItems", "SceneItem");
  // The time scale belongs to the engine and not to the scene, so one left over from the pause
  // panel would carry into the items scene.
  EXPECT_EQ(engine().time().timeScale, 1);
}

TEST_F(FrontEnd, TheMenusRateShareAndQuitButtonsWorkByTouch) {
  Start();
  store().SetInt(MyConstant::keyFirstTimeAskAge, 1);
  store().SetInt(MyConstant::keyLevelMax, 4);
  Open("CBeginScene");
  // This local hides the fixture's store() for the rest of the test, so the stored values have to
  // be set above it.
  const std::string store = "https://play.google.com/store/apps/details?id=com.gillmarsh.fishing";
  ASSERT_TRUE(Tap("Canvas/BtRate"));
  ASSERT_TRUE(Tap("Canvas/BtShare"));
  const auto& opened = engine().platform().openedUrls;
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], store);
  EXPECT_TRUE(opened[1].starts_with("https://www.facebook.com/dialog/feed?app_id=")) << opened[1];
  EXPECT_NE(opened[1].find("&link=" + store + "&picture="), std::string::npos) << opened[1];
  // The stored level 4 sits in the caption as "level 4  in", and its two spaces before "in" become
  // two separate %20.
  EXPECT_NE(opened[1].find("level%204%20%20in"), std::string::npos) << opened[1];
  EXPECT_EQ(engine().sceneName(), "CBeginScene") << "a link leaves the player in the menu";
  // Checked before the quit button is tapped, so that the request seen afterwards can come from
  // that tap alone.
  EXPECT_FALSE(engine().platform().quitRequested);
  ASSERT_TRUE(Tap("Canvas/BtQuit"));
  EXPECT_TRUE(engine().platform().quitRequested);
}

TEST_F(FrontEnd, TheBackKeyLeavesEachScreenTheWayItsBackButtonDoes) {
  Launch();
  TapTo("Canvas/Panel/btOlder", "CBeginScene");
  Open("MapLevel");
  EXPECT_TRUE(Back());
  EXPECT_EQ(engine().sceneName(), "CBeginScene");
  Open("SceneItem");
  ASSERT_TRUE(Tap("Canvas/Begin/btLuoiCaus"));
  // The first visit to the menu stored 0 coins, so trying to buy this hook brings up the popup.
  ASSERT_TRUE(Tap("Canvas/LuoiCaus/Panel/Hook6/Button"));
  ASSERT_TRUE(Shown("Canvas/popupNoHaveEnoughCoin"));
  // Three presses peel off one layer at a time: the popup, then the hooks page, then the scene.
  EXPECT_TRUE(Back());
  EXPECT_FALSE(Shown("Canvas/popupNoHaveEnoughCoin")) << "the popup closes first";
  EXPECT_TRUE(Shown("Canvas/LuoiCaus"));
  EXPECT_TRUE(Back());
  EXPECT_TRUE(Shown("Canvas/Begin"));
  EXPECT_TRUE(Back());
  EXPECT_EQ(engine().sceneName(), "CBeginScene");
  Open("MainMenu");
  EXPECT_TRUE(Back());
  EXPECT_EQ(engine().sceneName(), "CBeginScene");
}

TEST_F(FrontEnd, TheMapOpensTheLevelsReached) {
  // The two ends of the range: with 1 just Level1 can be tapped and the other 24 show a lock, with
  // 25 no lock is left.
  for (const int levelMax : {1, 25}) {
    Start();
    store().SetInt(MyConstant::keyLevelMax, levelMax);
    Open("MapLevel");
    for (int k = 1; k <= 25; ++k) {
      const std::string path = fmt::format("Canvas/Levels/Level{}", k);
      EXPECT_EQ(At(path).GetComponent<Button>()->interactable, k <= levelMax) << k;
      EXPECT_EQ(Shown(path + "/Lock"), k > levelMax) << k;
    }
  }
  // Works on the state left by the last pass of the loop, where level 25 is open. The tapped level
  // must also be stored as the current one.
  TapTo("Canvas/Levels/Level25", "test");
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelNow), 25);
}

TEST_F(FrontEnd, BuyingAndChoosingAHookFishesWithIt) {
  Start();
  store().SetInt(MyConstant::keyFirstTimeAskAge, 1);
  Open("SceneItem");
  Component* shop = At("Shop").FindComponent("CGroupItemLuoiCau");
  // The price is read from the scene's own shop component, so the test holds when the price in the
  // data changes.
  const int price = shop->type().FindField("pireLuoiCau2")->get(*shop, engine().live()).get<int>();
  // Exactly the price, so that the purchase must succeed and leave 0. The scene is opened again
  // because the coins were stored after its first load; shop belongs to that first load and is not
  // used again.
  store().SetInt(MyConstant::keyCoin, price);
  Open("SceneItem");
  ASSERT_TRUE(Tap("Canvas/Begin/btLuoiCaus"));
  const std::string hook2 = "Canvas/LuoiCaus/Panel/Hook2/Button";
  EXPECT_EQ(TextOf(hook2 + "/Label"), "Unlock");
  EXPECT_EQ(TextOf("Canvas/LuoiCaus/CoinPill/Text"), fmt::format("${}", price));
  // The cast to a reference throws if the engine's audio is not the recording one, rather than
  // giving a null to trip over later.
  auto& sounds = dynamic_cast<RecordingAudio&>(engine().audio());
  // Throws away what was recorded so far, because the check after the purchase compares the whole
  // list.
  sounds.TakeLabels();
  // One button serves both steps: this tap buys the hook and turns the label to PLAY, and the
  // later tap on it chooses the hook and starts play.
  ASSERT_TRUE(Tap(hook2));
  EXPECT_EQ(engine().sceneName(), "SceneItem") << "the player stays in the shop";
  EXPECT_EQ(TextOf(hook2 + "/Label"), "PLAY");
  // The purchase rings the coins and cheers the new hook for a moment.
  EXPECT_EQ(sounds.TakeLabels(), std::vector<std::string>{"MakeCoinDropButtonSound"});
  ASSERT_TRUE(Shown("Canvas/BuyCheer"));
  EXPECT_EQ(At("Canvas/BuyCheer/Picture").GetComponent<Image>()->sprite,
            At("Canvas/LuoiCaus/Panel/Hook2/Picture").GetComponent<Image>()->sprite);
  Frames(120);
  EXPECT_FALSE(Shown("Canvas/BuyCheer"));
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), 0);
  EXPECT_EQ(TextOf("Canvas/LuoiCaus/CoinPill/Text"), "$0");
  TapTo(hook2, "test");
  EXPECT_EQ(store().GetInt(MyConstant::keyLuoiCauTypeNow), 2);
  Frames(1);
  const auto hooks = world().FindAllWithTag("luoiCau");
  ASSERT_EQ(hooks.size(), 1u);
  EXPECT_EQ(hooks[0]->GetComponent<LuoiCauScript>()->type, 2);
  // Back in the shop, the hook in use is marked: framed, with its tag over the price it no
  // longer needs.
  Open("SceneItem");
  ASSERT_TRUE(Tap("Canvas/Begin/btLuoiCaus"));
  // For Hook2 the mark must be visible, parents included. For Hook1 activeSelf is read, so the
  // mark itself has to be off and not merely hidden by a parent.
  EXPECT_TRUE(At("Canvas/LuoiCaus/Panel/Hook2/Chosen").activeInHierarchy());
  EXPECT_FALSE(At("Canvas/LuoiCaus/Panel/Hook1/Chosen").activeSelf());
  EXPECT_EQ(TextOf("Canvas/LuoiCaus/Panel/Hook2/Chosen/Tag/Text"), "In use");
  EXPECT_GT(At("Canvas/LuoiCaus/Panel/Hook2/Chosen").order(),
            At("Canvas/LuoiCaus/Panel/Hook2/Price").order())
      << "drawn over the price";
}

TEST_F(FrontEnd, TheHookGiftLeadsToTheShop) {
  Start();
  // Stored before the play scene opens, so that the scene starts with the hook gift due.
  store().SetInt(MyConstant::keyIndexLength, 10);
  Open("test");
  Frames(10);
  ASSERT_FALSE(Shown("Canvas/popupHockGift")) << "it waits for the start panel";
  ASSERT_TRUE(Tap("Canvas/BgStartLevel/Panel/btStart"));
  Frames(1);
  ASSERT_TRUE(Shown("Canvas/popupHockGift"));
  EXPECT_TRUE(Shown("Canvas/popupHockGift/Panel/Hook1")) << "the next hook is on offer";
  TapTo("Canvas/popupHockGift/Panel/btUnlockHock", "SceneItem");
  EXPECT_TRUE(Shown("Canvas/LuoiCaus")) << "the shop opens at its hooks";
  // Of the six hooks just the first carries the offer mark, the same one the popup showed.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(Shown("Canvas/LuoiCaus/Panel/Hook" + std::to_string(k) + "/Offer"), k == 1) << k;
  }
  // A later visit is an ordinary one.
  Open("SceneItem");
  EXPECT_FALSE(Shown("Canvas/LuoiCaus"));
}

TEST_F(FrontEnd, TheFishPageShowsTheKindsTheLineHasReachedWithTheirWorth) {
  Start();
  Open("SceneItem");
  ASSERT_TRUE(Tap("Canvas/Begin/btFishs"));
  // A fresh line reaches the first three kinds of the gallery.
  EXPECT_EQ(TextOf("Canvas/Fishs/Panel/Cell1/Worth"), "$8");
  EXPECT_NE(TextOf("Canvas/Fishs/Panel/Cell3/Worth"), "?");
  EXPECT_EQ(TextOf("Canvas/Fishs/Panel/Cell4/Worth"), "?");
  // An unreached kind keeps a fully opaque picture; it is told apart by its colour, not by fading.
  EXPECT_EQ(At("Canvas/Fishs/Panel/Cell4/Fish").GetComponent<Image>()->color.a, 1);
  EXPECT_NE(At("Canvas/Fishs/Panel/Cell4/Fish").GetComponent<Image>()->color,
            At("Canvas/Fishs/Panel/Cell1/Fish").GetComponent<Image>()->color);
}

TEST_F(FrontEnd, TheBoardShowsTheSavedResults) {
  Start();
  // The result for level 2 shows up as "777 / 500", while level 1, with no result, gets a dash.
  RecordLevelResult(store(), 2, 777, 500, true);
  Open("MainMenu");
  EXPECT_EQ(TextOf("Canvas/Board/Row2/Best"), "777 / 500");
  EXPECT_EQ(TextOf("Canvas/Board/Row1/Best"), "–");
  EXPECT_TRUE(Shown("Canvas/Board/Row2/Won"));
  EXPECT_EQ(TextOf("Canvas/Board/Summary"), "1 of 25 levels won");
  EXPECT_FALSE(Shown("Canvas/Board/Finished"));
  // Every level won: the board marks the finish.
  for (int level = 1; level <= 25; ++level) RecordLevelResult(store(), level, 900, 800, true);
  // The board is opened afresh to show the new results; level 2 was already won and is recorded
  // again, yet the count comes to 25.
  Open("MainMenu");
  EXPECT_EQ(TextOf("Canvas/Board/Summary"), "All 25 levels won!");
  EXPECT_TRUE(Shown("Canvas/Board/Finished"));
  ASSERT_TRUE(Tap("Canvas/Banner"));
  EXPECT_EQ(engine().platform().openedUrls,
            std::vector<std::string>{
                "https://play.google.com/store/apps/details?id=com.gillmarsh.fishing"});
}

// Every button shown on a front-end screen does something, and nothing grants the share
// reward: the game cannot learn whether a share was posted.
TEST_F(FrontEnd, EveryShownButtonIsBoundAndNoneGrantsTheShareReward) {
  Start();
  for (const char* scene : kFrontScenes) {
    Open(scene);
    // A std::function, because the lambda has to call itself by name. It does not ask whether an
    // object is active, so buttons on closed panels must be bound too.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
      if (auto* b = o.GetComponent<Button>()) {
        EXPECT_FALSE(b->onClick.empty()) << scene << ": " << world().PathOf(o);
        for (const ButtonBinding& binding : b->onClick) {
          EXPECT_NE(binding.method, "ShareFaceSuccess") << scene << ": " << world().PathOf(o);
        }
      }
      for (GameObject* child : o.children()) walk(*child);
    };
    for (GameObject* root : world().roots()) walk(*root);
  }
}

}  // namespace
}  // namespace gm::test
