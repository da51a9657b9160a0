/*
 * Feeds touch events to Input and steps it with BeginFrame, checking what a game would read in
 * each frame.
 */
#include "engine/platform/input.h"

#include <gtest/gtest.h>

namespace gm::test {
namespace {

TEST(Touches, AQuickTapShowsAsBeganThenEndedThenNothing) {
  Input in;
  in.Feed(0, TouchPhase::kBegan, {10, 20});
  // Both events come before the first frame. They must be handed out one per frame, or the game
  // would not see kBegan.
  in.Feed(0, TouchPhase::kEnded, {10, 20});
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::kBegan);
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::kEnded);
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Touches, AHeldFingerIsStationaryAndMovesCarryTheirDelta) {
  Input in;
  in.Feed(0, TouchPhase::kBegan, {10, 20});
  in.BeginFrame();
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::kStationary);
  in.Feed(0, TouchPhase::kMoved, {15, 10});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::kMoved);
  // The move from (10, 20) to (15, 10) gives (5, -10).
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(5, -10));
  EXPECT_EQ(in.GetTouch(0).position, Vec2(15, 10));
}

}  // namespace
}  // namespace gm::test
