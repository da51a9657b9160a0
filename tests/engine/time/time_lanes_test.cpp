#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

constexpr TimeLane kHeldLane = 1;

// Counts what reaches it of each step and of time; its type runs on `kHeldLane`.
class LaneRunner : public Component {
 public:
  static constexpr std::string_view kTypeName = "LaneRunner";
  static void Describe(TypeBuilder<LaneRunner>& t) {
    t.method("Ring", &LaneRunner::Ring).lane(kHeldLane);
  }
  int fixed = 0;
  int frames = 0;
  float seconds = 0;  // frame time added up
  int ticks = 0;      // routine wakes, one a second
  int rings = 0;      // delayed calls
  void Start() override { StartRoutine("Tick", Tick()); }
  void FixedUpdate() override { ++fixed; }
  void Update() override {
    ++frames;
    seconds += engine().time().deltaTime;
  }
  void Ring() { ++rings; }
  Routine Tick() {
    for (;;) {
      co_await WaitSeconds{1};
      ++ticks;
    }
  }
};

// Game time's own component, waiting once on game time and once on the held lane.
class GameRunner : public Component {
 public:
  static constexpr std::string_view kTypeName = "GameRunner";
  static void Describe(TypeBuilder<GameRunner>&) {}
  int gameTicks = 0;
  int laneTicks = 0;
  float seconds = 0;
  void Start() override {
    StartRoutine("OnGame", OnGame());
    StartRoutine("OnLane", OnLane());
  }
  void Update() override { seconds += engine().time().deltaTime; }
  Routine OnGame() {
    for (;;) {
      co_await WaitSeconds{1};
      ++gameTicks;
    }
  }
  Routine OnLane() {
    for (;;) {
      co_await WaitSeconds{1, kHeldLane};
      ++laneTicks;
    }
  }
};

class TimeLanesTest : public EngineFixture {
 protected:
  void SetUp() override {
    WriteScene("s", R"({"objects": [
      {"name": "Sea", "components": [{"type": "LaneRunner"},
        {"type": "Rigidbody2D", "gravityScale": 0},
        {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.5}]},
      {"name": "Game", "components": [{"type": "GameRunner"}]}]})");
    Start().LoadSceneNow("s");
    Frames(1);
    sea = engine().world().Find("Sea")->GetComponent<LaneRunner>();
    game = engine().world().Find("Game")->GetComponent<GameRunner>();
    body = engine().world().Find("Sea")->GetComponent<Rigidbody2D>();
  }
  void RegisterTypes(TypeRegistry& types) override {
    types.Register<LaneRunner>();
    types.Register<GameRunner>();
  }
  void Hold(const void* holder, bool held) { engine().lanes().Hold(kHeldLane, holder, held); }
  float SeaX() { return engine().world().Find("Sea")->transform().position().x; }

  LaneRunner* sea = nullptr;
  GameRunner* game = nullptr;
  Rigidbody2D* body = nullptr;
};

// While its lane is held a component's frames still come, with no time in them: no fixed
// steps, no wakes, no delayed calls, and its body does not move. Game time runs on beside it,
// and the lane picks up where it stood.
TEST_F(TimeLanesTest, AHeldLaneStandsWhileGameTimeRunsOn) {
  body->velocity = Vec2(1, 0);
  sea->Invoke("Ring", 1.5f);
  Frames(60);
  ASSERT_EQ(sea->ticks, 1);
  const float x = SeaX();
  ASSERT_GT(x, 0.9f);

  const int holder = 0;
  Hold(&holder, true);
  const int fixed = sea->fixed;
  const int frames = sea->frames;
  const float seconds = sea->seconds;
  Frames(600);
  EXPECT_EQ(sea->frames, frames + 600) << "its frames still run";
  EXPECT_FLOAT_EQ(sea->seconds, seconds) << "with a frame time of 0";
  EXPECT_EQ(sea->fixed, fixed);
  EXPECT_EQ(sea->ticks, 1);
  EXPECT_EQ(sea->rings, 0);
  EXPECT_FLOAT_EQ(SeaX(), x);
  EXPECT_EQ(body->velocity, Vec2(1, 0)) << "kept for later";
  EXPECT_EQ(game->gameTicks, 11);
  EXPECT_EQ(game->laneTicks, 1) << "a wait on the held lane stands too";
  EXPECT_NEAR(game->seconds, 661.0f / 60, 1e-3);

  Hold(&holder, false);
  Frames(31);
  EXPECT_EQ(sea->rings, 1) << "the delayed call comes half a second of the lane later";
  Frames(30);
  EXPECT_EQ(sea->ticks, 2);
  EXPECT_EQ(game->laneTicks, 2);
  EXPECT_GT(SeaX(), x + 0.9f);
}

// Each holder holds for its own reason: the lane runs again only once all have let go, and a
// new scene lets go of every hold.
TEST_F(TimeLanesTest, TheLaneRunsOnlyWhenNoHolderHoldsIt) {
  const int a = 0;
  const int b = 0;
  Hold(&a, true);
  Hold(&b, true);
  Hold(&a, true);
  Hold(&a, false);
  Frames(120);
  EXPECT_EQ(sea->ticks, 0) << "b still holds it";
  Hold(&b, false);
  Frames(61);
  EXPECT_EQ(sea->ticks, 1);

  Hold(&a, true);
  engine().LoadSceneNow("s");
  Frames(62);
  EXPECT_EQ(engine().world().Find("Sea")->GetComponent<LaneRunner>()->ticks, 1);
}

TEST_F(TimeLanesTest, GameTimeItselfIsNeverHeldAndATimeScaleOfZeroStandsEveryLane) {
  const int holder = 0;
  engine().lanes().Hold(kGameLane, &holder, true);
  Frames(61);
  EXPECT_EQ(game->gameTicks, 1);
  EXPECT_EQ(sea->ticks, 1);
  engine().SetTimeScale(0);
  Frames(120);
  EXPECT_EQ(game->gameTicks, 1);
  EXPECT_EQ(sea->ticks, 1);
  EXPECT_FLOAT_EQ(engine().lanes().deltaTime(kHeldLane), 0);
}

}  // namespace
}  // namespace gm::test
