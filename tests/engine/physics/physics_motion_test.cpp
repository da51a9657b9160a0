/*
 * Loads small JSON scenes into an engine, advances it in 0.02 s frames and compares transforms,
 * velocities and collider boxes with numbers worked out by hand. Scenes and settings are written
 * before Start(), then LoadSceneNow() builds the objects and Step() lets physics act on them.
 * Parameterized tests take their scene or action from a case table. The expected positions rest on
 * one frame being one physics step of 0.02 s.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

class PhysicsMotion : public EngineFixture {
 protected:
  void Step() { engine().Frame(0.02f); }
  // The path must name an object in the loaded scene, since the result is dereferenced at once.
  GameObject& Object(std::string_view path) { return *engine().world().FindPath(path); }
};

TEST_F(PhysicsMotion, VelocityMovesTheBodyExactlyItsShareOfEachStep) {
  WriteScene("s", R"({"objects": [{"name": "Hook", "position": [0, -40, -1], "components": [
    {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [300, 0]},
    {"type": "CircleCollider2D", "radius": 0.2}]}]})");
  Start().LoadSceneNow("s");
  Transform& t = Object("Hook").transform();
  for (int step = 1; step <= 5; ++step) {
    Step();
    // 300 units/s times 0.02 s is 6 units, so x reads 6, 12, 18, 24 and 30; z must come through
    // the 2D simulation untouched.
    EXPECT_FLOAT_EQ(t.position().x, 6.0f * static_cast<float>(step));
    EXPECT_FLOAT_EQ(t.position().y, -40.0f);
    EXPECT_FLOAT_EQ(t.position().z, -1.0f);
  }
  EXPECT_EQ(Object("Hook").GetComponent<Rigidbody2D>()->velocity, Vec2(300, 0));
}

struct GravityCase {
  const char* name;
  const char* settings;  // physics.json, or null for none
  float gravityScale;
  Vec2 gravity;  // what the body should feel
};

class PhysicsGravity : public PhysicsMotion, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(PhysicsGravity, GravityTimesScaleIsAddedEachStepAndWrittenBack) {
  const GravityCase& c = GetParam();
  if (c.settings) WriteFile(dataDir() / "physics.json", c.settings);
  WriteScene("s", fmt::format(R"({{"objects": [{{"name": "Clam", "components": [
    {{"type": "Rigidbody2D", "gravityScale": {}}}, {{"type": "BoxCollider2D"}}]}}]}})",
                              c.gravityScale));
  Start().LoadSceneNow("s");
  Step();
  Step();
  // Velocity first, then position: after two steps v = 2 g dt and p = 3 g dt^2.
  const float dt = 0.02f;
  const auto& rb = *Object("Clam").GetComponent<Rigidbody2D>();
  EXPECT_NEAR(rb.velocity.x, 2 * c.gravity.x * dt, 1e-5);
  EXPECT_NEAR(rb.velocity.y, 2 * c.gravity.y * dt, 1e-5);
  // With the default gravity the steps move y by -0.003924 and then -0.007848, together -0.011772.
  // Moving before updating the velocity would give just -0.003924, so these two lines pin the
  // order of integration.
  EXPECT_NEAR(Object("Clam").transform().position().x, 3 * c.gravity.x * dt * dt, 1e-6);
  EXPECT_NEAR(Object("Clam").transform().position().y, 3 * c.gravity.y * dt * dt, 1e-6);
}

// The cases with null settings write no physics.json and expect the built-in gravity; FromFile
// pulls along both axes, which makes the x checks count as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsGravity,
    ::testing::Values(GravityCase{"DefaultGravity", nullptr, 1, {0, -9.81f}},
                      GravityCase{"Doubled", nullptr, 2, {0, -19.62f}},
                      GravityCase{"Floating", nullptr, 0, {0, 0}},
                      GravityCase{"FromFile",
                                  R"({"gravity": [3, 1], "layers": ["Default"], "touch": []})",
                                  1,
                                  {3, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MoveCase {
  const char* name;
  std::function<void(World&)> move;
  Vec3 after;  // the hook's world position one step after the move
};

class PhysicsMovedByCode : public PhysicsMotion, public ::testing::WithParamInterface<MoveCase> {};

// The hook hangs from a line object without a body, and swims 1 unit per step.
TEST_P(PhysicsMovedByCode, BodyStartsTheNextStepWhereCodePutIt) {
  WriteScene("s", R"({"objects": [{"name": "Line", "children": [
    {"name": "Hook", "position": [0, 0, -1], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [50, 0]},
      {"type": "CircleCollider2D", "radius": 0.2}]}]}]})");
  Start().LoadSceneNow("s");
  Step();
  // The first step has brought the hook to local x = 1 (50 * 0.02). The next one must add its 1
  // unit to the new place instead of carrying on from the body's old position.
  GetParam().move(engine().world());
  Step();
  // Looked up by name, because the Reparented case changes the path from Line/Hook to Boat/Hook.
  const Vec3 p = engine().world().Find("Hook")->transform().position();
  EXPECT_NEAR(p.x, GetParam().after.x, 1e-4);
  EXPECT_NEAR(p.y, GetParam().after.y, 1e-4);
  EXPECT_NEAR(p.z, GetParam().after.z, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsMovedByCode,
    ::testing::Values(MoveCase{"Nothing", [](World&) {}, {2, 0, -1}},
                      MoveCase{"Itself",
                               [](World& w) {
                                 w.FindPath("Line/Hook")->transform().SetPosition({10, 5, -1});
                               },
                               {11, 5, -1}},
                      MoveCase{"Parent",
                               [](World& w) {
                                 w.FindPath("Line")->transform().SetPosition({0, -20, 0});
                               },
                               {2, -20, -1}},
                      // Its local place (1, 0) doubles with the parent's scale.
                      MoveCase{"ParentScaled",
                               [](World& w) {
                                 // World x goes from 1 to 2, and the step then adds 1 world unit,
                                 // not 2: velocity is not scaled by the parent.
                                 w.FindPath("Line")->transform().SetLocalScale({2, 2, 1});
                               },
                               {3, 0, -1}},
                      MoveCase{"Reparented",
                               [](World& w) {
                                 GameObject& boat = w.CreateObject("Boat");
                                 boat.transform().SetPosition({0, 7, 0});
                                 // Passing false keeps the local position (1, 0, -1), so the hook
                                 // jumps to (1, 7, -1) under the boat before the step adds 1 to x.
                                 w.FindPath("Line/Hook")->SetParent(&boat, false);
                               },
                               {2, 7, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoundsCase {
  const char* name;
  const char* scene;  // the collider is on "C" (under "P" when there is one)
  Vec3 center;
  Vec3 size;
};

class PhysicsBounds : public PhysicsMotion, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(PhysicsBounds, WorldBoxOfTheShape) {
  WriteScene("s", GetParam().scene);
  Start().LoadSceneNow("s");
  const Collider2D* c = engine().world().Find("C")->GetComponent<Collider2D>();
  // Read straight after loading with no step in between, so the box has to follow from the
  // transform and shape alone.
  const Bounds b = c->bounds();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b.center[i], GetParam().center[i], 1e-5) << "center " << i;
    EXPECT_NEAR(b.size[i], GetParam().size[i], 1e-5) << "size " << i;
    EXPECT_NEAR(b.max()[i] - b.min()[i], GetParam().size[i], 1e-5) << "min/max " << i;
  }
}

// Scale multiplies size and offset: the first box is 2*2 by 1*3 with its center at 10 + 0.5*2 =
// 11. A circle takes the larger factor, radius 0.5*2 = 1, while its offset is scaled per axis.
// Under the turned parent (1, 0) becomes (2, 0) and then (0, 2), and the 4 by 2 box stands upright
// as 2 by 4. Half a turn about y flips the offset to -1 but leaves the size positive.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsBounds,
    ::testing::Values(BoundsCase{"ScaledBoxWithOffset",
                                 R"({"objects": [{"name": "C",
          "position": [10, 5, -1], "scale": [2, 3, 1],
          "components": [{"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0]}]}]})",
                                 {11, 5, -1},
                                 {4, 3, 0}},
                      BoundsCase{"CircleTakesTheLargerScale",
                                 R"({"objects": [{"name": "C",
          "scale": [2, 1, 1],
          "components": [{"type": "CircleCollider2D", "radius": 0.5, "offset": [0, 1]}]}]})",
                                 {0, 1, 0},
                                 {2, 2, 0}},
                      BoundsCase{"ChildOfTurnedScaledParent",
                                 R"({"objects": [{"name": "P",
          "rotation": [0, 0, 90], "scale": [2, 2, 1], "children": [{"name": "C",
          "position": [1, 0, 0], "components": [{"type": "BoxCollider2D", "size": [2, 1]}]}]}]})",
                                 {0, 2, 0},
                                 {2, 4, 0}},
                      BoundsCase{"MirroredObject",
                                 R"({"objects": [{"name": "C", "rotation": [0, 180, 0],
          "components": [{"type": "BoxCollider2D", "size": [2, 1], "offset": [1, 0]}]}]})",
                                 {-1, 0, 0},
                                 {2, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gm::test
