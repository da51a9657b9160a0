/*
 * Checks how CameraFollow moves the main camera up and down after the hook. Each test starts from
 * the same small scene, moves, destroys or activates tagged hooks between frames, and reads the
 * camera's position back. The lookup by tag comes only after a quarter second, so tests about the
 * hook first run 20 frames.
 */
#include <gtest/gtest.h>

#include "game/rig/CameraFollow.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

class CameraFollowing : public GameFixture {
 protected:
  void SetUp() override {
    // The camera starts at y 5, above its own maxY of 3, and the decoy, hook and spare lie at
    // different heights, so the camera's y alone tells which one it follows.
    WriteScene("s", R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [2, 5, -10],
       "components": [{"type": "CameraFollow", "target": "Decoy", "maxY": 3}]},
      {"name": "Decoy", "position": [0, -4, 0]},
      {"name": "luoiCau", "tag": "luoiCau", "position": [1, -12, 0]},
      {"name": "spare", "tag": "luoiCau", "active": false, "position": [0, -30, 0]}
    ]})");
    Start().LoadSceneNow("s");
  }
  World& world() { return engine().world(); }
  Vec3 Camera() { return world().FindPath("Cam")->transform().position(); }
  void MoveHook(Vec3 p) { world().FindPath("luoiCau")->transform().SetPosition(p); }
};

TEST_F(CameraFollowing, FollowsTheDesignerTargetThenTheTaggedHookFromAQuarterSecond) {
  Frames(2);
  EXPECT_EQ(Camera(), Vec3(2, -4, -10)) << "only y follows, before the lookup the decoy";
  Frames(18);  // past 0.25 s
  EXPECT_EQ(Camera(), Vec3(2, -12, -10));
}

TEST_F(CameraFollowing, MovesOnlyVerticallyAndStopsAtItsCeiling) {
  Frames(20);
  struct Case {
    Vec3 hook;
    float cameraY;
  };
  // With maxY at 3, a hook at 2.99 is followed exactly and one at 50 leaves the camera at 3.
  const Case cases[] = {{{7, -40, 0}, -40},
                        {{-5, -40, 3}, -40},
                        {{0, 2.99f, 0}, 2.99f},
                        {{0, 3, 0}, 3},
                        {{0, 50, 0}, 3}};
  for (const Case& c : cases) {
    MoveHook(c.hook);
    Frames(1);
    EXPECT_EQ(Camera(), Vec3(2, c.cameraY, -10)) << "hook at " << c.hook.x << ", " << c.hook.y;
  }
}

TEST_F(CameraFollowing, ALostHookIsLookedUpAgainAndTheCameraWaitsMeanwhile) {
  Frames(20);
  world().DestroyImmediate(*world().FindPath("luoiCau"));
  Frames(3);
  EXPECT_EQ(Camera(), Vec3(2, -12, -10)) << "no hook: the camera stays";
  // The spare has carried the tag from the start, but while inactive it was not found in the
  // frames above.
  world().FindPath("spare")->SetActive(true);
  Frames(1);
  EXPECT_EQ(Camera(), Vec3(2, -12, -10)) << "the frame of the lookup does not move";
  Frames(1);
  EXPECT_EQ(Camera(), Vec3(2, -30, -10));
}

}  // namespace
}  // namespace gm::test
