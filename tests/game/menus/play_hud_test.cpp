/*
 * Runs the play menu's HUD in a live test scene and checks what the player would see: panels,
 * texts, button faces, sounds and saved values. Each test opens the scene with Open, whose
 * callback fills the save before start-up reads it, then acts through menu methods or button
 * clicks and reads the result back. Timed parts move only when Seconds or Frames advances the
 * engine, so a check straight after a call proves that the call itself did the work. Catch count,
 * game state and time scale are shared with the game code, and some tests set them by hand to
 * force a situation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/menus/play_menu_scene.h"

namespace gm::test {
namespace {

class PlayHud : public PlayMenuScene {
 protected:
  // Gives an empty name when the image has no sprite, so a missing face fails the comparison
  // instead of crashing the test.
  std::string SoundFace() {
    const Sprite* sprite = ImageAt("BgWin/Sound").sprite;
    return sprite ? sprite->name : "";
  }
  // Moves the hook at once, but the depth text follows only at its next refresh, so callers let
  // time pass before reading it.
  void PutHookAt(float y) { hook().transform().SetPosition(Vec3(0, y, 0)); }
};

TEST_F(PlayHud, StartUpShowsTheLevelAndOpensOnTheUpgradePanel) {
  Open([](KeyValueStore& s) {
    s.SetInt(MyConstant::keyLevelNow, 7);
    s.SetInt(MyConstant::keyCoin, 120);
  });
  EXPECT_EQ(TextAt("BgWin/Level"), "Lv:7");
  EXPECT_FALSE(ShownSelf("BgWin/GameCenter"));
  EXPECT_TRUE(Shown("BgWin"));
  EXPECT_FALSE(ShownSelf("BgPlay"));
  EXPECT_FALSE(ShownSelf("BgPreWin"));
  EXPECT_EQ(TextAt("BgWin/Coins"), "$120");
  EXPECT_EQ(TextAt("BgWin/HockSize/Value"), "3 Fish") << "the upgrade buttons are drawn";
  // Start-up must not write the cast counter: clickRestart does that, and the tutorial depends on
  // the count.
  EXPECT_FALSE(store().Has(MyConstant::keyNumberPlay)) << "no cast yet";
}

// Start-up turns a missing switch into 1 even without a sound service. A value other than 0 or 1
// stays in the save as it is and gets neither the on nor the off face.
TEST_F(PlayHud, SoundButtonFaceFollowsTheSavedSwitch) {
  const struct {
    const char* name;
    std::function<void(KeyValueStore&)> save;
    bool service;
    int stored;
    const char* face;
  } cases[] = {
      {"missing, no service", {}, false, 1, "icon_sound_on"},
      {"on", [](KeyValueStore& s) { s.SetInt(MyConstant::keySound, 1); }, true, 1, "icon_sound_on"},
      {"off", [](KeyValueStore& s) { s.SetInt(MyConstant::keySound, 0); }, true, 0,
       "icon_sound_off"},
      {"odd", [](KeyValueStore& s) { s.SetInt(MyConstant::keySound, 5); }, true, 5, "icon_play"},
  };
  for (const auto& c : cases) {
    Options options;
    options.soundService = c.service;
    Open(c.save, options);
    EXPECT_EQ(store().GetInt(MyConstant::keySound), c.stored) << c.name;
    EXPECT_EQ(SoundFace(), c.face) << c.name;
  }
}

TEST_F(PlayHud, SoundButtonSwitchesTheServiceAndTurnsItsFace) {
  Open();
  ASSERT_TRUE(Click("BgWin/Sound"));
  EXPECT_EQ(store().GetInt(MyConstant::keySound), 0);
  EXPECT_EQ(SoundFace(), "icon_sound_off");
  EXPECT_FALSE(audio().MusicPlaying());
  menu().ClickSound();
  EXPECT_EQ(store().GetInt(MyConstant::keySound), 1);
  EXPECT_EQ(SoundFace(), "icon_sound_on");
  // At start-up a 5 shows icon_play, but a press with 5 stored changes neither number nor face, so
  // the face of the last valid switch remains.
  store().SetInt(MyConstant::keySound, 5);
  menu().ClickSound();
  EXPECT_EQ(store().GetInt(MyConstant::keySound), 5);
  EXPECT_EQ(SoundFace(), "icon_sound_on") << "an odd switch leaves the face";
}

TEST_F(PlayHud, StartUpBindsThePopupAndGalleryButtons) {
  Open();
  const struct {
    const char* open;  // a panel shown by the test
    const char* button;
    bool shownAfter;
  } cases[] = {{"FishUI", "BgWin/OpenFish", true},
               {"FishUI", "FishUI/Close", false},
               {"NoInternet", "NoInternet/Close", false},
               {"HockGift", "HockGift/Close", false},
               {"HockGift", "HockGift/Unlock", true}};
  for (const auto& c : cases) {
    // The gallery button has to open its panel by itself. The other buttons sit inside their
    // panels, which must be active before the click. One scene serves all cases, so panels left
    // open carry over.
    if (std::string(c.button) != "BgWin/OpenFish") Object(c.open).SetActive(true);
    ASSERT_TRUE(Click(c.button)) << c.button;
    EXPECT_EQ(Shown(c.open), c.shownAfter) << c.button;
  }
}

TEST_F(PlayHud, CastStartSetsTheReachDropsTheHookAndSwitchesToThePlayDisplay) {
  Open([](KeyValueStore& s) { s.SetInt(MyConstant::keyIndexLength, 3); });
  // A finished round and a stopped clock, so that the Play state and time scale 1 below can only
  // come from clickRestart.
  manager().gameState = EnumStateGame::Win;
  engine().SetTimeScale(0);
  menu().clickRestart();
  // The reach is kept as a negative height, in line with the hook's y below the surface.
  EXPECT_EQ(hook().lengthHock, -50);
  EXPECT_EQ(line().typeAction, TypeAction::ThaCau);
  EXPECT_EQ(audio().TakeLabels().size(), 3u) << "the drop sound, from BeginFishing";
  EXPECT_EQ(engine().time().timeScale, 1);
  EXPECT_FALSE(ShownSelf("BgWin"));
  EXPECT_TRUE(Shown("BgPlay"));
  EXPECT_FALSE(ShownSelf("BgPreWin"));
  EXPECT_TRUE(Shown("BgPlay/ImageLength"));
  EXPECT_EQ(manager().gameState, EnumStateGame::Play);
  EXPECT_EQ(store().GetInt(MyConstant::keyNumberPlay), 1);
}

// The count before the cast decides: 3 still brings the tutorial and stores 4, while 4 does not.
TEST_F(PlayHud, TheTutorialAccompaniesTheFirstFourCastsEver) {
  const struct {
    int castsBefore;  // -1: key missing
    int castsAfter;
    bool tutorial;
  } cases[] = {{-1, 1, true},
               {0, 1, true},
               {3, 4, true},
               {4, 5, false},
               {20, 21, false},
               // The count stops at the int32 limit instead of wrapping into the tutorial again.
               {2147483647, 2147483647, false}};
  for (const auto& c : cases) {
    Open([&](KeyValueStore& s) {
      if (c.castsBefore >= 0) s.SetInt(MyConstant::keyNumberPlay, c.castsBefore);
    });
    menu().clickRestart();
    EXPECT_EQ(store().GetInt(MyConstant::keyNumberPlay), c.castsAfter);
    // Samples on both sides of each edge: hidden at 2.9 s, shown at 3.1 s and still at 8.9 s, gone
    // at 9.1 s. That is a 3 s delay followed by 6 s on screen.
    Seconds(2.9f);
    EXPECT_FALSE(Shown("Tutorial")) << c.castsBefore;
    Seconds(0.2f);
    EXPECT_EQ(Shown("Tutorial"), c.tutorial) << c.castsBefore;
    Seconds(5.8f);
    EXPECT_EQ(Shown("Tutorial"), c.tutorial) << "shown for 6 s";
    Seconds(0.2f);
    EXPECT_FALSE(Shown("Tutorial")) << c.castsBefore;
  }
}

// Truncation, not rounding or floor: -37.8 gives -37, where floor would give -38, and -0.5 gives 0
// without a minus sign.
TEST_F(PlayHud, DepthReadOutTruncatesTheHookHeightTowardZero) {
  Open();
  Seconds(0.3f);  // the hook is looked up after 0.25 s
  menu().ShowImageLength(true);
  const struct {
    float y;
    const char* text;
  } cases[] = {{-37.8f, "-37M"}, {-0.5f, "0M"}, {-0.9f, "0M"}, {-120.99f, "-120M"}, {3.7f, "3M"}};
  for (const auto& c : cases) {
    PutHookAt(c.y);
    Seconds(0.25f);
    EXPECT_EQ(TextAt("BgPlay/ImageLength/Depth"), c.text) << c.y;
  }
}

TEST_F(PlayHud, TheDepthStandsOnceTheResultPanelIsUpUntilTheNextCast) {
  Open();
  menu().clickRestart();
  PutHookAt(-12);
  Seconds(0.25f);
  EXPECT_EQ(TextAt("BgPlay/ImageLength/Depth"), "-12M");
  menu().ShowPreWin();
  EXPECT_FALSE(ShownSelf("BgPlay/ImageLength"));
  PutHookAt(-30);
  Seconds(1);
  EXPECT_EQ(TextAt("BgPlay/ImageLength/Depth"), "-12M");
  // The first cast set the line to ThaCau, so it is put back to rest by hand. The leftover catch
  // of 2 shows that the new cast starts from 0. No time passes before the checks, so clickRestart
  // must redraw both texts itself.
  line().typeAction = TypeAction::Nghi;
  LuoiCauScript::numberFishNow = 2;
  menu().clickRestart();
  EXPECT_EQ(TextAt("BgPlay/ImageLength/Depth"), "-30M") << "the new cast's depth at once";
  EXPECT_EQ(TextAt("BgPlay/Fish"), "0/3") << "the new cast's count at once";
}

TEST_F(PlayHud, FishCountShowsTheCatchAgainstTheCapacity) {
  // Size index 2 means a capacity of 5, against 3 when the key is missing.
  Open([](KeyValueStore& s) { s.SetInt(MyConstant::keyIndexHockSize, 2); });
  Seconds(0.25f);
  EXPECT_EQ(TextAt("BgPlay/Fish"), "0/5");
  LuoiCauScript::numberFishNow = 2;
  Seconds(0.25f);
  EXPECT_EQ(TextAt("BgPlay/Fish"), "2/5");
}

TEST_F(PlayHud, PauseStopsTheClockAndContinueRestartsItSilently) {
  Open();
  menu().clickRestart();
  // Taking the labels empties the list, so the cast's own sounds are not counted with those of the
  // pause.
  audio().TakeLabels();
  menu().clickPause();
  EXPECT_EQ(audio().TakeLabels(), (std::vector<std::string>(3, "MakeButtonSound")));
  EXPECT_EQ(manager().gameState, EnumStateGame::Pause);
  EXPECT_TRUE(Shown("BgPause"));
  EXPECT_EQ(engine().time().timeScale, 0);
  PutHookAt(-44);
  Seconds(1);
  EXPECT_NE(TextAt("BgPlay/ImageLength/Depth"), "-44M") << "the read-out waits in game time";
  menu().clickContinue();
  EXPECT_TRUE(audio().TakeLabels().empty());
  EXPECT_EQ(manager().gameState, EnumStateGame::Play);
  EXPECT_FALSE(Shown("BgPause"));
  EXPECT_EQ(engine().time().timeScale, 1);
  Seconds(0.25f);
  EXPECT_EQ(TextAt("BgPlay/ImageLength/Depth"), "-44M");
}

TEST_F(PlayHud, LeavingFromThePauseRestoresTheClockForTheNextScene) {
  const struct {
    void (CMenuPlayScript::*leave)();
    const char* scene;
  } cases[] = {{&CMenuPlayScript::clickBack, "CBeginScene"},
               {&CMenuPlayScript::clickItems, "SceneItem"}};
  for (const auto& c : cases) {
    Open();
    menu().clickPause();
    (menu().*c.leave)();
    // Checked before the frame that changes the scene: the leaving call itself must restore the
    // time scale, or the next scene would start frozen.
    EXPECT_EQ(engine().time().timeScale, 1);
    Frames(1);
    EXPECT_EQ(engine().sceneName(), c.scene);
    EXPECT_EQ(world().FindPath("Menu"), nullptr);
  }
}

// The pairs sit on both sides of each step, and the upper bound belongs to the lower step: 35
// reveals 3 kinds, 36 reveals 5. A reach of zero or less reveals all 23, like the deepest range.
TEST_F(PlayHud, FishGalleryRevealsKindsByTheLineReach) {
  const struct {
    int reach;  // the line's reach below the surface
    int revealed;
  } cases[] = {{1, 3},    {35, 3},   {36, 5},   {90, 5},   {91, 7},   {130, 7},
               {131, 9},  {200, 9},  {201, 11}, {250, 11}, {251, 13}, {295, 13},
               {296, 15}, {350, 15}, {351, 17}, {400, 17}, {401, 19}, {440, 19},
               {441, 21}, {485, 21}, {486, 23}, {570, 23}, {0, 23},   {-5, 23}};
  Open();
  for (const auto& c : cases) {
    manager().lengthBegin = c.reach;
    menu().ClickOpenFishUI();
    ASSERT_TRUE(Shown("FishUI"));
    for (int i = 0; i < kGalleryImages; ++i) {
      // White leaves the picture as drawn; opaque black turns a fish not yet revealed into a
      // silhouette.
      const Color expected = i < c.revealed ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
      EXPECT_EQ(ImageAt("FishUI/F" + std::to_string(i + 1)).color, expected)
          << "reach " << c.reach << ", image " << i;
    }
    menu().ClickCloseFishUI();
    EXPECT_FALSE(Shown("FishUI"));
  }
}

TEST_F(PlayHud, AGalleryShorterThanTheRevealShowsAllItsFish) {
  Open();
  // Only the menu's list shrinks, the scene keeps its images. A reach of 100 asks for 7 kinds, so
  // the reveal has to stop at the fourth entry instead of indexing past the end.
  menu().FishImages.resize(4);
  manager().lengthBegin = 100;  // 7 kinds
  menu().ClickOpenFishUI();
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(ImageAt("FishUI/F" + std::to_string(i)).color, (Color{1, 1, 1, 1})) << i;
  }
}

}  // namespace
}  // namespace gm::test
