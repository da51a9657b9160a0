/*
 * Checks how an object's world placement follows from its parent, and what reparenting and
 * reordering do to it. Each test loads a fresh scene with two top objects, one of them turned,
 * scaled and holding a child, then edits the live world and compares within a small tolerance.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace gm::test {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

class Transforms : public EngineFixture {
 protected:
  void SetUp() override {
    WriteScene("s", R"({"objects": [
      {"name": "P", "position": [10, 0, 0], "rotation": [0, 0, 90], "scale": [2, 2, 1],
       "children": [{"name": "C", "position": [1, 0, 0]}]},
      {"name": "Q", "position": [-5, 5, 0]}
    ]})");
    Start().LoadSceneNow("s");
  }
};

TEST_F(Transforms, WorldValuesComposeParentRotationScaleAndPosition) {
  Transform& c = engine().world().Find("C")->transform();
  // Local (1, 0, 0) scales to (2, 0, 0), turns to (0, 2, 0), then P's (10, 0, 0) is added.
  ExpectNear(c.position(), Vec3(10, 2, 0));
  c.SetPosition(Vec3(10, 4, 0));
  // The same steps backwards: offset (0, 4, 0) turns back to (4, 0, 0) and halves.
  ExpectNear(c.localPosition(), Vec3(2, 0, 0));
}

TEST_F(Transforms, ReparentKeepsWorldPlacementOrLocalValues) {
  World& w = engine().world();
  GameObject* c = w.Find("C");
  GameObject* q = w.Find("Q");
  c->SetParent(q, true);
  ExpectNear(c->transform().position(), Vec3(10, 2, 0));
  // Q is unscaled, so C's own scale must take over P's factor of 2.
  ExpectNear(c->transform().localScale(), Vec3(2, 2, 1));
  c->SetParent(nullptr, false);
  ExpectNear(c->transform().position(), c->transform().localPosition());
  EXPECT_EQ(w.FindPath("C"), c) << "a detached object becomes a top object";
}

// A child's place among its siblings moves it alone, either way, and a place past the end is
// the last one; a top object has no siblings' order to change.
TEST_F(Transforms, ASiblingIndexMovesOneChildAndKeepsTheOthersInOrder) {
  World& w = engine().world();
  GameObject* q = w.Find("Q");
  std::vector<GameObject*> kids;
  for (const char* n : {"a", "b", "c", "d"}) kids.push_back(&w.CreateObject(n, q));
  const auto order = [&] {
    std::string names;
    for (GameObject* child : q->children()) names += child->name();
    return names;
  };
  kids[3]->SetSiblingIndex(1);
  EXPECT_EQ(order(), "adbc");
  EXPECT_EQ(kids[3]->siblingIndex(), 1u);
  // The index counts places with the child taken out: "dbc" with a put in at 2.
  kids[0]->SetSiblingIndex(2);
  EXPECT_EQ(order(), "dbac");
  kids[1]->SetSiblingIndex(99);
  EXPECT_EQ(order(), "dacb");
  EXPECT_THROW(q->SetSiblingIndex(0), std::logic_error);
}

TEST_F(Transforms, HalfTurnAboutYMirrorsX) {
  Transform& q = engine().world().Find("Q")->transform();
  q.SetLocalEulerAngles(Vec3(0, 180, 0));
  // (1, 1, 0) turns to (-1, 1, 0), then Q's (-5, 5, 0) is added.
  ExpectNear(q.TransformPoint(Vec3(1, 1, 0)), Vec3(-6, 6, 0));
}

}  // namespace
}  // namespace gm::test
