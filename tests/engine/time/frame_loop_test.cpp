/*
 * Runs the engine frame by frame with a component that counts its calls, to check how fixed steps
 * and frame updates follow scaled game time. Each loop test loads its own scene and keeps a plain
 * pointer to the counter in it. The random number test needs no engine.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace gm::test {
namespace {

class StepCounter : public Component {
 public:
  static constexpr std::string_view kTypeName = "StepCounter";
  static void Describe(TypeBuilder<StepCounter>&) {}
  int fixed = 0;
  int frames = 0;
  float lastDelta = -1;
  void FixedUpdate() override { ++fixed; }
  void Update() override {
    ++frames;
    lastDelta = engine().time().deltaTime;
  }
};

class FrameLoop : public EngineFixture {
 protected:
  void SetUp() override {
    WriteScene("s", R"({"objects": [{"name": "C", "components": [{"type": "StepCounter"}]}]})");
    Start().LoadSceneNow("s");
    counter = engine().world().Find("C")->GetComponent<StepCounter>();
  }
  // The scene names the component by its type name, so the type has to be known before the scene
  // is loaded.
  void RegisterTypes(TypeRegistry& types) override { types.Register<StepCounter>(); }
  StepCounter* counter = nullptr;
};

TEST_F(FrameLoop, FixedStepsFollowGameTimeAtFiftyPerSecond) {
  Frames(60);
  // 60 frames of 1/60 s make one second, or 50 steps of 0.02 s. One step either way allows for
  // rounding at the last boundary.
  EXPECT_NEAR(counter->fixed, 50, 1);
  engine().SetTimeScale(0.5f);
  counter->fixed = 0;
  // At half speed one second of game time takes twice the frames: 120 * 0.5 / 60 = 1.
  Frames(120);
  EXPECT_NEAR(counter->fixed, 50, 1);
  EXPECT_FLOAT_EQ(counter->lastDelta, 0.5f / 60);
}

TEST_F(FrameLoop, TimeScaleZeroStopsFixedStepsButNotFrames) {
  engine().SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(counter->fixed, 0);
  EXPECT_EQ(counter->frames, 30);
  EXPECT_FLOAT_EQ(counter->lastDelta, 0);
}

TEST_F(FrameLoop, ALongFrameRunsABoundedNumberOfStepsAndTimeIsClamped) {
  // Unbounded, 30 seconds would owe 1500 steps in this one frame.
  Frames(1, 30.0f);
  EXPECT_LE(counter->fixed, engine().config().maxFixedStepsPerFrame);
  EXPECT_LE(engine().time().time, engine().config().maxFrameTime + 1e-6);
  // Nothing is owed afterwards: the next normal frame runs about one step.
  counter->fixed = 0;
  Frames(1, 0.02f);
  EXPECT_LE(counter->fixed, 2);
}

TEST(RandomNumbers, IntegerRangesExcludeTheTopAndFloatRangesIncludeBoth) {
  Random r(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    // The bounds alone would also pass if 0 never came up.
    sawLow |= v == 0;
    const float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  // Equal ends return that value, even though an integer range excludes its top.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
  Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
}  // namespace gm::test
