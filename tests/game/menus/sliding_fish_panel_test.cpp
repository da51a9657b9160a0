/*
 * Tests a panel that slides between two heights, up during play and down otherwise. Open builds a
 * scene around one CMenuFishAble, and Seconds runs frames of fixed length so that travel can be
 * worked out. The slider's isUp holds the wish to be up: the button flips it, and leaving play
 * clears it unless the clock stands still.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/core/CGameManager.h"
#include "game/menus/front/CMenuFishAble.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

// Bounds 10 and 40 for a 320-pixel screen; speed 300 pixels per second.
class SlidingFishPanel : public GameFixture {
 protected:
  void Open(Vec2 screen, float panelY) {
    WriteScene("play", R"({"objects": [
      {"name": "GM", "components": [{"type": "CGameManager"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Fish", "components": [{"type": "RectTransform", "anchoredPosition": [0, )" +
                           std::to_string(panelY) + R"(]}, {"type": "Button"}]},
        {"name": "Toggle", "components": [{"type": "Button"}]}]},
      {"name": "Slider", "components": [{"type": "CMenuFishAble", "GrFishAble": "Canvas/Fish",
        "btShowHide": "Canvas/Toggle", "maxY": 40, "minY": 10, "speed": 300}]}]})");
    Engine& e = Start();
    // Set before the scene loads, because the slider scales its bounds by the screen height when
    // it starts.
    e.platform().screenSize = screen;
    e.LoadSceneNow("play");
    CGameManager::Instance->gameState = EnumStateGame::Play;
    Frames(1);
  }
  CMenuFishAble& slider() {
    return *engine().world().FindPath("Slider")->GetComponent<CMenuFishAble>();
  }
  // In canvas units.
  float PanelY() {
    return engine()
        .world()
        .FindPath("Canvas/Fish")
        ->GetComponent<RectTransform>()
        ->anchoredPosition.y;
  }
  void Seconds(float s) {
    // Half a step of slack keeps float drift from adding or losing a frame: 0.1 seconds gives five
    // frames of 0.02.
    for (float t = 0; t + 0.01f < s; t += 0.02f) engine().Frame(0.02f);
  }
};

TEST_F(SlidingFishPanel, StartScalesTheBoundsToTheScreenHeightAndLogsTheScreen) {
  Open({540, 960}, 60);
  // 960 / 320 = 3, so 40 becomes 120 and 10 becomes 30.
  EXPECT_EQ(slider().maxY, 120);
  EXPECT_EQ(slider().minY, 30);
  const auto lines = engine().log().TakeLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "with: 540  height: 960");
}

TEST_F(SlidingFishPanel, RisesInPlayToItsTopAndSinksToItsBottomOutOfPlay) {
  Open({540, 960}, 60);
  Seconds(1);
  // One step is 300 x 0.02 = 6 units here. The panel stops once it is at or past a bound, so it
  // may overshoot by less than 6 either way.
  EXPECT_GE(PanelY(), 120);
  EXPECT_LT(PanelY(), 126) << "passes the top by less than one step";
  CGameManager::Instance->gameState = EnumStateGame::Win;
  Seconds(1);
  EXPECT_LE(PanelY(), 30);
  EXPECT_GT(PanelY(), 24);
  EXPECT_FALSE(slider().isUp);
  CGameManager::Instance->gameState = EnumStateGame::Play;
  Seconds(1);
  EXPECT_LE(PanelY(), 30) << "stays down until the player raises it";
  slider().clickButtonShow();
  Seconds(1);
  EXPECT_GE(PanelY(), 120);
}

TEST_F(SlidingFishPanel, BoundsAndSpeedAreScreenPixelsWhateverTheCanvasScale) {
  Open({1080, 1920}, 60);  // two screen pixels per canvas unit
  Seconds(0.1f);
  // 300 pixels per second is 150 canvas units at this scale, so 0.1 seconds lifts the panel from
  // 60 to 75. The speed is not scaled with the screen as the bounds are.
  EXPECT_NEAR(PanelY(), 60 + 300 * 0.1f / 2, 0.01f);
  Seconds(2);
  EXPECT_GE(PanelY(), 120) << "the top of 40 x 1920 / 320 pixels";
  // The top is 240 pixels, or 120 units, and one step is now 3 units.
  EXPECT_LT(PanelY(), 124);
}

TEST_F(SlidingFishPanel, HoldsStillAndKeepsItsWishWhileTheClockStands) {
  Open({540, 960}, 60);
  const float before = PanelY();
  // With the clock running, a state other than Play would sink the panel and clear isUp.
  CGameManager::Instance->gameState = EnumStateGame::Pause;
  engine().SetTimeScale(0);
  Seconds(1);
  EXPECT_EQ(PanelY(), before);
  EXPECT_TRUE(slider().isUp);
}

TEST_F(SlidingFishPanel, TheToggleTurnsItsButtonOverEachTime) {
  Open({540, 960}, 60);
  Transform& face = engine().world().FindPath("Canvas/Toggle")->transform();
  slider().clickButtonShow();
  EXPECT_FALSE(slider().isUp);
  // Turning a vector avoids comparing quaternions, where q and -q are the same rotation.
  const Vec3 right = face.localRotation() * Vec3(1, 0, 0);
  EXPECT_NEAR(right.x, -1, 1e-5f) << "turned half round about its vertical axis";
  slider().clickButtonShow();
  EXPECT_TRUE(slider().isUp);
  EXPECT_NEAR((face.localRotation() * Vec3(1, 0, 0)).x, 1, 1e-5f);
}

}  // namespace
}  // namespace gm::test
