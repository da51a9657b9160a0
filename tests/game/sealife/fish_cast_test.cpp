/*
 * Steps a real cast frame by frame and records when each of three fish is first seen caught and
 * first seen flying. SetUp builds the scene; the test then starts the cast and samples the fishes'
 * actions after every frame, so both lists come out in the order of events. The rising hook meets
 * the deepest fish first, yet that fish flies last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/GamePlayScript.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "game/rig/ThuyenScript.h"
#include "game/sealife/CFishScript.h"
#include "support/rig_scene.h"

namespace gm::test {
namespace {

// A whole cast with the real hook: three still fish in a column are taken on the way up,
// released at the surface and flown into the basket.
class FishCast : public RigScene {
 protected:
  // With speedMin and speedChange both zero a fish stays where it was placed until the hook takes
  // it, so its own depth can be compared again at the end.
  void SetUp() override {
    std::string fish;
    for (int depth : {5, 10, 15}) {
      fish += std::string(fish.empty() ? "" : ",") + R"({"name": "f)" + std::to_string(depth) +
              R"(", "tag": "fish",
        "position": [0, -)" +
              std::to_string(depth) + R"(, 0],
        "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                       {"type": "BoxCollider2D", "size": [1, 0.5]},
                       {"type": "CFishScript", "minX": -5, "maxX": 5, "minY": -20,
                        "maxY": -2, "score": 10, "speedMin": 0, "speedChange": 0}]})";
    }
    LoadRig({.hookScript = R"("speedBegin": 10, "speedMin": 1, "maxY": -0.5)",
             .level = true,
             .extra = fish});
    // 30 frames of 0.02 s make 0.6 s, past the half second a fish waits before it looks up the
    // hook and the line.
    Frames(30, 0.02f);
    world().Find("GamePlay")->GetComponent<GamePlayScript>()->scoreMax = 1000000;
  }
  CFishScript& fish(int depth) {
    return *world()
                .FindAllNamed("f" + std::to_string(depth), true)
                .front()
                ->GetComponent<CFishScript>();
  }
};

TEST_F(FishCast, CaughtFishFlyHomeNewestFirstAndEachScoresOnce) {
  hook->lengthHock = -20;
  hook->BeginFishing();
  std::vector<int> caught, flown;
  for (int step = 0; step < 2000; ++step) {
    engine().Frame(0.02f);
    for (int depth : {5, 10, 15}) {
      const EnumFishAction a = fish(depth).fishAction;
      if (a == EnumFishAction::CanCau && std::ranges::count(caught, depth) == 0) {
        caught.push_back(depth);
        EXPECT_NE(line->typeAction, TypeAction::ThaCau) << "a dropping hook takes nothing";
      }
      if (a == EnumFishAction::NhayVaoGio && std::ranges::count(flown, depth) == 0) {
        flown.push_back(depth);
        EXPECT_EQ(line->typeAction, TypeAction::Nghi);
      }
    }
    // NhayVaoGio shows that a flight has begun, not that it has landed. The fish at 15 flies last,
    // so waiting until it swims again puts its 10 points into the tally of 30.
    if (flown.size() == 3 && fish(15).fishAction == EnumFishAction::Boi) break;
  }
  EXPECT_EQ(caught, (std::vector<int>{15, 10, 5})) << "taken on the way up";
  EXPECT_EQ(flown, (std::vector<int>{5, 10, 15})) << "the last taken is shown first";
  EXPECT_EQ(world().Find("GamePlay")->GetComponent<GamePlayScript>()->cast.tally(), 30);
  for (int depth : {5, 10, 15}) {
    EXPECT_EQ(fish(depth).fishAction, EnumFishAction::Boi);
    EXPECT_NEAR(fish(depth).transform().position().y, -static_cast<float>(depth), 1e-4)
        << "back where it started";
  }
}

}  // namespace
}  // namespace gm::test
