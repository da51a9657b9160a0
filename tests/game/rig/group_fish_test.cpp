/*
 * Checks that GroupFish shows its group of fish only while the hook's depth is inside the band
 * from minY to maxY. The test is repeated every 0.2 s of game time, so each case moves the hook
 * and then lets one interval pass before it looks at the group.
 */
#include <gtest/gtest.h>

#include "game/rig/GroupFish.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

class DepthBand : public GameFixture {
 protected:
  void SetUp() override {
    // The group starts hidden while the hook at -35 is already in the band, so the first test has
    // a visible effect. The spare at -10 lies above the band.
    WriteScene("s", R"({"objects": [
      {"name": "luoiCau", "tag": "luoiCau", "position": [0, -35, 0]},
      {"name": "spare", "tag": "luoiCau", "active": false, "position": [0, -10, 0]},
      {"name": "Band", "components": [{"type": "GroupFish", "fishs": "Band/Fishs",
                                       "minY": -40, "maxY": -20}],
       "children": [{"name": "Fishs", "active": false, "children": [{"name": "f1"}]}]}
    ]})");
    Start().LoadSceneNow("s");
  }
  World& world() { return engine().world(); }
  bool Shown() { return world().FindPath("Band/Fishs")->activeSelf(); }
  void MoveHook(float y) { world().FindPath("luoiCau")->transform().SetPosition({3, y, 0}); }
  // One band test: 0.2 s of game time and a frame to spare.
  void NextTest() { Frames(13); }
};

TEST_F(DepthBand, TheGroupIsShownExactlyWhileTheHookIsWithinTheBand) {
  Frames(11);
  EXPECT_FALSE(Shown()) << "untouched before the first test at 0.2 s";
  // Both limits belong to the band: -40 and -20 show the group, while -40.01 and -19.99 hide it.
  // Shown and hidden cases are mixed so that the state has to change in both directions.
  const std::pair<float, bool> cases[] = {{-35, true},    {-40, true},      {-40.01f, false},
                                          {-20, true},    {-19.99f, false}, {-600, false},
                                          {-20.01f, true}};
  for (const auto& [y, shown] : cases) {
    MoveHook(y);
    NextTest();
    EXPECT_EQ(Shown(), shown) << "hook at y = " << y;
  }
}

TEST_F(DepthBand, TheBandHoldsStillWhilePausedAndWhileNoHookExists) {
  NextTest();
  ASSERT_TRUE(Shown());
  engine().SetTimeScale(0);
  // At -100 the hook is far below the band, so a single test during the pause would hide the
  // group.
  MoveHook(-100);
  Frames(30);
  EXPECT_TRUE(Shown()) << "time scale 0 stops the test";
  engine().SetTimeScale(1);
  world().DestroyImmediate(*world().FindPath("luoiCau"));
  Frames(30);
  EXPECT_TRUE(Shown()) << "no hook: the group keeps its state";
  world().FindPath("spare")->SetActive(true);
  NextTest();
  EXPECT_TRUE(Shown()) << "the pass that finds the hook does not test it";
  NextTest();
  EXPECT_FALSE(Shown()) << "the new hook at y = -10 is above the band";
}

}  // namespace
}  // namespace gm::test
