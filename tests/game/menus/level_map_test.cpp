/*
 * Checks which level buttons of a generated map are open, and what pressing them writes and loads.
 * SetUp builds the map and its target scenes, and Open stores the highest level reached before
 * loading, since the map takes its locks from that value. Tests reach the map either by a tap,
 * which goes through the UI raycast and the button, or by a direct method call, which goes round
 * the button's interactable flag.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/core/MyConstant.h"
#include "game/menus/front_fixture.h"

namespace gm::test {
namespace {

// Must equal the number of buttons SetUp generates, as the loops below visit L1 to L25 by path.
constexpr int kButtons = 25;
// The same colour the scene gives each Image, so an open level is expected to keep its colour
// while a locked one turns blue.
const Color kOrange{1, 0.6f, 0.2f, 1};

// A map of 25 orange level buttons in a row, each with its lock mark.
class LevelMap : public FrontFixture {
 protected:
  // Centres run from x = -230 for L1 to 250 for L25 in steps of 20, the width of a button, so
  // neighbours touch without overlapping and a tap at a centre meets one button. The refs and
  // locks lists follow the same order, which ties entry k - 1 to level k.
  void SetUp() override {
    std::string buttons, refs, locks;
    for (int k = 1; k <= kButtons; ++k) {
      buttons += fmt::format(R"({}{{"name": "L{}", "components": [
          {{"type": "RectTransform", "anchoredPosition": [{}, 0], "sizeDelta": [20, 20]}},
          {{"type": "Image", "color": [1, 0.6, 0.2, 1]}},
          {{"type": "Button", "onClick": [{{"object": "Map", "component": "CMenuMapLevel",
                                            "method": "clickButtonLevel", "args": [{}]}}]}}],
          "children": [{{"name": "Lock", "active": false}}]}})",
                             k > 1 ? "," : "", k, -250 + 20 * k, k);
      refs += fmt::format(R"({}"Canvas/L{}")", k > 1 ? "," : "", k);
      locks += fmt::format(R"({}"Canvas/L{}/Lock")", k > 1 ? "," : "", k);
    }
    WriteScene("MapLevel", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                               buttons + R"(]},
      {"name": "Map", "components": [{"type": "CMenuMapLevel", "buttons": [)" +
                               refs + R"(], "locks": [)" + locks + R"(]}]}]})");
    WriteScene("test", R"({"objects": [{"name": "Play"}]})");
    WriteScene("CBeginScene", R"({"objects": [{"name": "Menu"}]})");
  }
  void Open(int levelMax) {
    Start();
    store().SetInt(MyConstant::keyLevelMax, levelMax);
    engine().LoadSceneNow("MapLevel");
    Frames(1);
  }
  std::string Button(int k) { return fmt::format("Canvas/L{}", k); }
};

TEST_F(LevelMap, LevelsUpToTheHighestReachedAreOpenTheRestBlueAndLocked) {
  // Covers the first level, a middle one, the last one, and 30, a value beyond the map that must
  // simply leave all 25 open.
  for (const int levelMax : {1, 7, 25, 30}) {
    Open(levelMax);
    for (int k = 1; k <= kButtons; ++k) {
      const bool open = k <= levelMax;
      EXPECT_EQ(At(Button(k)).GetComponent<gm::Button>()->interactable, open)
          << "level " << k << " with levelMax " << levelMax;
      EXPECT_EQ(At(Button(k)).GetComponent<Image>()->color, open ? kOrange : Color(0, 0, 1, 1))
          << "level " << k << " with levelMax " << levelMax;
      EXPECT_EQ(At(Button(k) + "/Lock").activeSelf(), !open) << k;
    }
  }
}

// For locked level 8, Tap returns false at its raycast check, before a touch is fed. Level 6 is
// below the highest reached, 7, so the level stored must come from the button's own argument.
TEST_F(LevelMap, ATapOnAnOpenLevelPlaysItAndALockedOneDoesNothing) {
  Open(7);
  EXPECT_FALSE(Tap(Button(8)));
  EXPECT_EQ(engine().sceneName(), "MapLevel");
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelNow), 0);
  ASSERT_TRUE(Tap(Button(6)));
  EXPECT_EQ(engine().sceneName(), "test");
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelNow), 6);
}

// Level 23 is far above the stored maximum of 1, yet it is written and played: the limit is kept
// by the buttons, not by the method.
TEST_F(LevelMap, WritesTheBoundLevelAsItIsAndGoesBack) {
  Open(1);
  Call("Map", "CMenuMapLevel", "clickButtonLevel", {23});
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelNow), 23) << "not tested against levelMax";
  Frames(1);
  EXPECT_EQ(engine().sceneName(), "test");
  Open(1);
  Call("Map", "CMenuMapLevel", "clickBack");
  Frames(1);
  EXPECT_EQ(engine().sceneName(), "CBeginScene");
}

}  // namespace
}  // namespace gm::test
