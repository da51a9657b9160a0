/*
 * Checks when the engine calls a component's Awake, Start, Fixed, Update and OnDestroy, and which
 * objects a destroy or a scene load takes away. Each test writes a JSON scene, starts the engine,
 * loads the scene, advances it with Frames and compares the recorded strings with an exact list.
 * The probes append to one list shared by all tests of the process, so it is cleared before each
 * test and again where only later events matter. A scene has to be written before the load that
 * names it.
 */
#include <gtest/gtest.h>

#include "engine/probe.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

class Lifecycle : public EngineFixture {
 protected:
  void SetUp() override { ProbeEvents().clear(); }
  // The scenes name Probe and EarlyProbe by string, which the engine can resolve only once the
  // types are registered.
  void RegisterTypes(TypeRegistry& types) override { RegisterProbes(types); }
  // Returns a copy, so clearing the shared list later leaves the result intact. With dropUpdates,
  // "a:Start" stays while "a:Fixed" and "a:Update" go.
  std::vector<std::string> Events(bool dropUpdates = false) {
    std::vector<std::string> out;
    for (const auto& e : ProbeEvents()) {
      if (dropUpdates && (e.ends_with(":Update") || e.ends_with(":Fixed"))) continue;
      out.push_back(e);
    }
    return out;
  }
};

TEST_F(Lifecycle, CreationStartAndStepsRunInOrderWithPriorityFirst) {
  WriteScene("s", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "label": "a", "logUpdates": true}]},
    {"name": "B", "components": [{"type": "EarlyProbe", "label": "b", "logUpdates": true}]}
  ]})");
  Start().LoadSceneNow("s");
  // Awake has run by the end of the load and follows scene order: the early type gets no
  // precedence here, unlike in Start and the steps.
  EXPECT_EQ(Events(), (std::vector<std::string>{"a:Awake", "b:Awake"}));
  ProbeEvents().clear();
  // 0.02 s is long enough for a fixed step, so Fixed shows up; the 0.001 s frame of the next test
  // is too short for one.
  Frames(1, 0.02f);
  // Start before any step; within a step the early type first, then scene order.
  EXPECT_EQ(Events(), (std::vector<std::string>{"b:Start", "a:Start", "b:Fixed", "a:Fixed",
                                                "b:Update", "a:Update"}));
}

TEST_F(Lifecycle, ObjectActivatedDuringStartStartsInTheSameFrameBeforeUpdates) {
  WriteScene("s", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "label": "a", "activateOnStart": "Hidden",
                                  "logUpdates": true}]},
    {"name": "Hidden", "active": false,
     "components": [{"type": "Probe", "label": "h", "logUpdates": true}]}
  ]})");
  Start().LoadSceneNow("s");
  EXPECT_EQ(Events(), std::vector<std::string>{"a:Awake"});
  ProbeEvents().clear();
  Frames(1, 0.001f);
  // Hidden wakes inside a's Start, and its own Start still comes ahead of a's Update.
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"a:Start", "h:Awake", "h:Start", "a:Update", "h:Update"}));
}

TEST_F(Lifecycle, InactiveObjectsGetNoCallbacksUntilActivated) {
  WriteScene("s", R"({"objects": [
    {"name": "P", "active": false, "children": [
      {"name": "C", "components": [{"type": "Probe", "label": "c", "logUpdates": true}]}]}
  ]})");
  Start().LoadSceneNow("s");
  Frames(3);
  EXPECT_TRUE(Events().empty());
  // FindPath reaches the inactive P. Awake runs within SetActive, so it is expected before another
  // frame.
  engine().world().FindPath("P")->SetActive(true);
  EXPECT_EQ(Events(), std::vector<std::string>{"c:Awake"});
  Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"c:Awake", "c:Start", "c:Fixed", "c:Update"}));
}

TEST_F(Lifecycle, ImmediateDestroyInCreationStepStopsEverythingElseOfTheObject) {
  WriteScene("s", R"({"objects": [
    {"name": "Dup", "components": [{"type": "Probe", "label": "first", "destroyInAwake": true},
                                   {"type": "Probe", "label": "second"}],
     "children": [{"name": "Kid", "components": [{"type": "Probe", "label": "kid"}]}]},
    {"name": "Other", "components": [{"type": "Probe", "label": "other"}]}
  ]})");
  Start().LoadSceneNow("s");
  // Both are gone before a frame has run: the destroy took effect within the load.
  EXPECT_EQ(engine().world().FindPath("Dup"), nullptr);
  EXPECT_EQ(engine().world().Find("Kid"), nullptr);
  Frames(2);
  // The second component and the child never ran; the rest of the scene did.
  EXPECT_EQ(Events(true), (std::vector<std::string>{"first:Awake", "first:OnDestroy", "other:Awake",
                                                    "other:Start"}));
}

TEST_F(Lifecycle, DestroyAtFrameEndAfterDelayAndWithChildren) {
  WriteScene("s", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "label": "a"}],
     "children": [{"name": "A1", "components": [{"type": "Probe", "label": "a1"}]}]},
    {"name": "B", "components": [{"type": "Probe", "label": "b"}]}
  ]})");
  Start().LoadSceneNow("s");
  Frames(1);
  World& w = engine().world();
  w.Destroy(*w.Find("A"));
  EXPECT_NE(w.Find("A"), nullptr) << "end-of-frame destroy waits for the frame to end";
  Frames(1);
  EXPECT_EQ(w.Find("A"), nullptr);
  EXPECT_EQ(w.Find("A1"), nullptr);
  w.Destroy(*w.Find("B"), 0.5f);
  // 29 frames of 1/60 s make about 0.483 s, short of the 0.5 s delay; the 30th reaches it.
  Frames(29, 1.0f / 60);
  EXPECT_NE(w.Find("B"), nullptr);
  Frames(1, 1.0f / 60);
  EXPECT_EQ(w.Find("B"), nullptr);
  EXPECT_EQ(w.objectCount(), 0u);
}

TEST_F(Lifecycle, SceneLoadKeepsSurvivorsAndDestroysTheRest) {
  WriteScene("one", R"({"objects": [
    {"name": "Keep", "components": [{"type": "Probe", "label": "keep"}]},
    {"name": "Drop", "components": [{"type": "Probe", "label": "drop"}]}
  ]})");
  WriteScene(
      "two",
      R"({"objects": [{"name": "New", "components": [{"type": "Probe", "label": "new"}]}]})");
  Start().LoadSceneNow("one");
  Frames(1);
  engine().world().DontDestroyOnLoad(*engine().world().Find("Keep"));
  // Cleared so that the list below also shows what Keep does not get: no OnDestroy and no second
  // Awake or Start.
  ProbeEvents().clear();
  // The switch is carried out by the next frame, whereas LoadSceneNow is done when it returns.
  engine().LoadScene("two");
  Frames(1);
  EXPECT_EQ(engine().sceneName(), "two");
  EXPECT_NE(engine().world().Find("Keep"), nullptr);
  EXPECT_EQ(engine().world().Find("Drop"), nullptr);
  EXPECT_NE(engine().world().Find("New"), nullptr);
  // The new scene starts in the frame that loaded it, before that frame is drawn.
  EXPECT_EQ(Events(true), (std::vector<std::string>{"drop:OnDestroy", "new:Awake", "new:Start"}));
}

// A scene asked for while the game runs that has no file (or a name that is not a scene
// name) is one log line; the running scene and its objects stay, and frames go on.
TEST_F(Lifecycle, LoadingAMissingSceneWhilePlayingLogsAndKeepsTheCurrentScene) {
  WriteScene("one", R"({"objects": [{"name": "Here", "components": [{"type": "Probe"}]}]})");
  Start().LoadSceneNow("one");
  Frames(1);
  for (const char* missing : {"nowhere", "../one"}) {
    // Drops earlier lines so the count covers this request alone. Running two frames shows that
    // the failure is not logged again on each frame.
    engine().log().TakeLines();
    engine().LoadScene(missing);
    Frames(2);
    EXPECT_EQ(engine().sceneName(), "one");
    EXPECT_NE(engine().world().Find("Here"), nullptr);
    const auto lines = engine().log().TakeLines();
    ASSERT_EQ(lines.size(), 1u) << missing;
    EXPECT_NE(lines[0].find(missing), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("staying in \"one\""), std::string::npos) << lines[0];
  }
}

TEST_F(Lifecycle, ComponentAddedDuringAFrameStartsInTheNextFrame) {
  WriteScene("s", R"({"objects": []})");
  Start().LoadSceneNow("s");
  GameObject& o = engine().world().CreateObject("Made");
  // Awake runs inside AddComponent, before the label is set on the next line, so the event is
  // ":Awake" and not "made:Awake".
  auto& p = o.AddComponent<Probe>();
  p.label = "made";
  EXPECT_EQ(Events(), std::vector<std::string>{":Awake"});
  Frames(1);
  EXPECT_TRUE(p.started());
}

}  // namespace
}  // namespace gm::test
