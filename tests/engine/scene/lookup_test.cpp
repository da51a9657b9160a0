/*
 * Checks how World finds objects by name, tag, component type and path, and how the answers follow
 * activation, renames, retags and destruction. SetUp loads one scene before each test, with two
 * objects called Twin at the top and a third below the inactive Hidden. Lookups by name, tag and
 * type see active objects only, while FindPath reaches inactive ones too.
 */
#include <gtest/gtest.h>

#include "engine/probe.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

class Lookup : public EngineFixture {
 protected:
  void SetUp() override {
    ProbeEvents().clear();
    WriteScene("s", R"({"objects": [
      {"name": "Hidden", "active": false, "tag": "fish",
       "children": [{"name": "Twin", "tag": "fish", "components": [{"type": "Probe"}]}]},
      {"name": "Twin", "tag": "fish", "children": [{"name": "Leaf"}]},
      {"name": "Twin", "tag": "fish"}
    ]})");
    Start().LoadSceneNow("s");
  }
  void RegisterTypes(TypeRegistry& types) override { RegisterProbes(types); }
};

TEST_F(Lookup, NameAndTagSeeActiveObjectsOnlyFirstInSceneOrder) {
  World& w = engine().world();
  GameObject* first = w.Find("Twin");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parent(), nullptr) << "the child of the hidden object is not visible";
  EXPECT_EQ(first->children().size(), 1u);
  // Hidden and its child carry the tag too but are inactive; activating Hidden below raises the
  // count to 4.
  EXPECT_EQ(w.FindAllWithTag("fish").size(), 2u);
  EXPECT_EQ(w.Find("Hidden"), nullptr);
  EXPECT_EQ(w.FindObjectOfType<Probe>(), nullptr);
  w.FindPath("Hidden")->SetActive(true);
  EXPECT_EQ(w.Find("Twin")->parent(), w.FindPath("Hidden"));
  EXPECT_NE(w.FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(w.FindAllWithTag("fish").size(), 4u);
}

TEST_F(Lookup, RenameRetagAndDestroyKeepTheIndexRight) {
  World& w = engine().world();
  GameObject* leaf = w.Find("Leaf");
  leaf->SetName("100");
  leaf->SetTag("fish");
  EXPECT_EQ(w.Find("Leaf"), nullptr);
  EXPECT_EQ(w.Find("100"), leaf);
  EXPECT_EQ(w.FindAllWithTag("fish")[1], leaf) << "still in scene order after a retag";
  // Takes the first top Twin and the renamed leaf below it, so the tag count falls from 3 to 1.
  w.DestroyImmediate(*w.Find("Twin"));
  EXPECT_EQ(w.Find("100"), nullptr);
  EXPECT_EQ(w.FindAllWithTag("fish").size(), 1u);
}

TEST_F(Lookup, PathsReachInactiveObjectsAndNameThemBack) {
  World& w = engine().world();
  GameObject* inner = w.FindPath("Hidden/Twin");
  ASSERT_NE(inner, nullptr);
  EXPECT_FALSE(inner->activeInHierarchy());
  EXPECT_TRUE(inner->activeSelf());
  EXPECT_EQ(w.PathOf(*inner), "Hidden/Twin");
  EXPECT_EQ(w.FindPath("Hidden/Nope"), nullptr);
  EXPECT_EQ(w.FindPath(""), nullptr);
}

}  // namespace
}  // namespace gm::test
