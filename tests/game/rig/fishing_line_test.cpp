/*
 * Checks that DayCauScript keeps the two points of its LineRenderer on the rod tip and the hook.
 * Point 0 is the position of the dayCau object. Point 1 is first the object set by the designer
 * and, after half a second, the object tagged as the hook.
 */
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "game/rig/DayCauScript.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

class FishingLine : public GameFixture {
 protected:
  void SetUp() override {
    // Rest and the tagged hook differ in both x and y, so point 1 shows which of them the line
    // ends at.
    WriteScene("s", R"({"objects": [
      {"name": "dayCau", "position": [1, 4, 0],
       "components": [{"type": "DayCauScript", "luoiCau": "Rest"}, {"type": "LineRenderer"}]},
      {"name": "Rest", "position": [1, 0, 0]},
      {"name": "luoiCau", "tag": "luoiCau", "position": [2, -9, 0]}
    ]})");
    Start().LoadSceneNow("s");
  }
  World& world() { return engine().world(); }
  LineRenderer& line() { return *world().FindPath("dayCau")->GetComponent<LineRenderer>(); }
};

TEST_F(FishingLine, RunsFromTheRodTipToTheDesignerHookThenToTheTaggedHook) {
  EXPECT_EQ(world().FindPath("dayCau")->GetComponent<DayCauScript>()->typeAction, TypeAction::Nghi);
  Frames(2);
  EXPECT_EQ(line().GetPosition(0), Vec3(1, 4, 0));
  EXPECT_EQ(line().GetPosition(1), Vec3(1, 0, 0));
  Frames(30);  // past 0.5 s
  EXPECT_EQ(line().GetPosition(1), Vec3(2, -9, 0));
  world().FindPath("luoiCau")->transform().SetPosition({-3, -20, 0});
  world().FindPath("dayCau")->transform().SetPosition({0, 5, 0});
  Frames(1);
  EXPECT_EQ(line().GetPosition(0), Vec3(0, 5, 0)) << "both ends follow every frame";
  EXPECT_EQ(line().GetPosition(1), Vec3(-3, -20, 0));
}

TEST_F(FishingLine, ADestroyedHookLeavesTheLineWhereItWas) {
  // Runs past the half second so that the line already ends at the tagged hook; otherwise Rest
  // would still be its end and destroying the hook would prove nothing.
  Frames(32);
  world().DestroyImmediate(*world().FindPath("luoiCau"));
  Frames(3);
  EXPECT_EQ(line().GetPosition(1), Vec3(2, -9, 0));
}

}  // namespace
}  // namespace gm::test
