/*
 * Runs physics steps in a started engine and checks which trigger callbacks game code hears, in
 * which step and how often. A test writes a scene as JSON, starts the engine, changes objects
 * between steps and compares the lines that TriggerLog components put in the list behind Heard().
 * Step() empties that list, runs one fixed step and returns a copy, so a result covers one step
 * only. Scene texts that pass through fmt::format double their braces to get plain ones. Expected
 * orders are exact where one contact is involved and mostly unordered where several fall in the
 * same step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

// One list for the whole process, since the engine creates the components and a test has no other
// handle on what they heard. It outlives each test, so the fixture has to empty it.
std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

// Notes "label:enter:Other" / "label:exit:Other"; on its first enter it may act on itself or on
// the other object, as game code does when the hook catches something.
class TriggerLog : public Component {
 public:
  static constexpr std::string_view kTypeName = "TriggerLog";
  // Names the two fields for the scene reader, which is how "label" and "act" in the JSON reach
  // the component.
  static void Describe(TypeBuilder<TriggerLog>& t) {
    t.field("label", &TriggerLog::label).field("act", &TriggerLog::act);
  }
  std::string label;
  // Left empty, the component only takes notes.
  std::string act;

  void OnTriggerEnter2D(GameObject& other) override {
    // Noted before acting: the acts below may destroy the other object, and its name could not be
    // read afterwards.
    Heard().push_back(label + ":enter:" + other.name());
    GameObject& self = gameObject();
    World& w = engine().world();
    if (act == "destroyOther") w.DestroyImmediate(other);
    if (act == "destroyOtherAtFrameEnd") w.Destroy(other);
    if (act == "hideOther") other.SetActive(false);
    // Far from every shape in these scenes, so the contact ends through position alone while the
    // object stays alive and active.
    if (act == "moveOther") other.transform().SetPosition(Vec3(100, 100, 0));
    if (act == "destroySelf") w.DestroyImmediate(self);
    if (act == "hideSelf") self.SetActive(false);
  }
  void OnTriggerExit2D(GameObject& other) override {
    Heard().push_back(label + ":exit:" + other.name());
  }
};

class PhysicsContacts : public EngineFixture {
 protected:
  // Drops lines left by an earlier test in the same process.
  void SetUp() override { Heard().clear(); }
  void RegisterTypes(TypeRegistry& types) override { types.Register<TriggerLog>(); }

  // One fixed step (0.02 s); returns what was heard in it.
  std::vector<std::string> Step() {
    Heard().clear();
    engine().Frame(0.02f);
    // A copy, so a result stays whole when the next Step() empties the list.
    return Heard();
  }
  GameObject& Object(std::string_view path) {
    GameObject* o = engine().world().FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
};

// A body (no gravity) with a circle and a log, as a JSON object entry; `act` goes to the log.
std::string Mover(const std::string& name, Vec2 at, Vec2 velocity, float radius,
                  const std::string& act = "") {
  // The name serves as the log's label too, so a line such as "Hook:enter:Fish" reads as object,
  // event, other object.
  return fmt::format(
      R"({{"name": "{}", "position": [{}, {}, 0], "components": [
           {{"type": "Rigidbody2D", "gravityScale": 0, "velocity": [{}, {}]}},
           {{"type": "CircleCollider2D", "radius": {}}},
           {{"type": "TriggerLog", "label": "{}", "act": "{}"}}]}})",
      name, at.x, at.y, velocity.x, velocity.y, radius, name, act);
}

TEST_F(PhysicsContacts, EnterAndExitArriveInTheStepThatMadeThemOnBothSides) {
  // The hook's right edge is at -1.6 and moves 0.2 per step; the fish spans -0.5..0.5, so the
  // sixth step makes the overlap and the sixteenth ends it.
  WriteScene("s", fmt::format(R"({{"objects": [{},
    {{"name": "Fish", "components": [{{"type": "BoxCollider2D", "size": [1, 1]}},
                                    {{"type": "TriggerLog", "label": "Fish"}}]}}]}})",
                              Mover("Hook", {-2.1f, 0}, {10, 0}, 0.5f)));
  Start().LoadSceneNow("s");
  for (int step = 1; step <= 20; ++step) {
    const auto heard = Step();
    // After five steps the right edge is at -0.6, short of the fish at -0.5; after six it is at
    // -0.4. The crossing falls in the middle of a step, so rounding cannot move it to a
    // neighbouring one.
    if (step == 6) {
      EXPECT_THAT(heard, ElementsAre("Hook:enter:Fish", "Fish:enter:Hook"));
    } else if (step == 16) {
      // The left edge starts at -2.6: after fifteen steps it is at 0.4, still inside the fish, and
      // after sixteen at 0.6, past its edge at 0.5.
      EXPECT_THAT(heard, ElementsAre("Hook:exit:Fish", "Fish:exit:Hook"));
    } else {
      EXPECT_THAT(heard, IsEmpty()) << "step " << step;
    }
  }
}

// The fish's body has a box on itself and a circle on its head "dau"; the hook starts over both.
class PhysicsCompound : public PhysicsContacts {
 protected:
  void SetUp() override {
    PhysicsContacts::SetUp();
    // The box spans -1 to 1 and the head 1.1 to 1.9 along x; the hook, 0.7 to 1.3, overlaps both.
    // The head has no body of its own, so its circle belongs to the fish's body.
    WriteScene("s", fmt::format(R"({{"objects": [{},
      {{"name": "Fish", "components": [
          {{"type": "Rigidbody2D", "gravityScale": 0}},
          {{"type": "BoxCollider2D", "size": [2, 1]}},
          {{"type": "TriggerLog", "label": "Fish"}}],
        "children": [{{"name": "dau", "position": [1.5, 0, 0], "components": [
          {{"type": "CircleCollider2D", "radius": 0.4}},
          {{"type": "TriggerLog", "label": "dau"}}]}}]}}]}})",
                                Mover("Hook", {1.0f, 0}, {0, 0}, 0.3f)));
    Start().LoadSceneNow("s");
  }
  // Only places the hook; the contacts change in the Step() that follows.
  void MoveHook(float x) { Object("Hook").transform().SetPosition(Vec3(x, 0, 0)); }
};

TEST_F(PhysicsCompound, OneEnterPerOtherObjectAndTheHeadHearsItsOwn) {
  // The hook hears each object that carries a shape. The fish, as owner of the body, hears the
  // hook once although two of its shapes touch it, and the head hears its own contact.
  EXPECT_THAT(Step(), UnorderedElementsAre("Hook:enter:Fish", "Hook:enter:dau", "Fish:enter:Hook",
                                           "dau:enter:Hook"));
  MoveHook(1.6f);  // off the box, still on the head: the fish as a whole is still touched
  // The hook now spans 1.3 to 1.9. It loses the box, but the fish hears no exit because its head
  // still touches.
  EXPECT_THAT(Step(), ElementsAre("Hook:exit:Fish"));
  MoveHook(1.0f);
  // Back over the box, the hook hears a new enter; the fish does not, since for its body the
  // contact never ended.
  EXPECT_THAT(Step(), ElementsAre("Hook:enter:Fish"));
  MoveHook(10.0f);
  EXPECT_THAT(Step(), UnorderedElementsAre("Hook:exit:Fish", "Hook:exit:dau", "Fish:exit:Hook",
                                           "dau:exit:Hook"));
}

// One way for a shape to go away, with the lines that it must cause.
struct EndCase {
  const char* name;
  std::function<void(World&)> act;
  std::vector<std::string> heard;  // in the step after the act
};

class PhysicsEnds : public PhysicsCompound, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PhysicsEnds, ColliderThatGoesAwayEndsItsContacts) {
  // Makes the contacts which the act is to end.
  Step();
  World& w = engine().world();
  // Step() leaves its lines in the list, so the enters are removed before the act can add its own.
  Heard().clear();
  GetParam().act(w);
  // Lines heard during the act are joined with those of the next step, so a case does not say
  // which of the two delivers an exit.
  std::vector<std::string> heard = Heard();
  for (const auto& e : Step()) heard.push_back(e);
  EXPECT_THAT(heard, UnorderedElementsAreArray(GetParam().heard));
  EXPECT_THAT(Step(), IsEmpty()) << "nothing twice";
}

// Only the side that remains hears the end: a fish hidden or destroyed gets no exit itself, while
// the hook gets one for the fish and one for the head.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsEnds,
    ::testing::Values(EndCase{"HideFish",
                              [](World& w) { w.FindPath("Fish")->SetActive(false); },
                              {"Hook:exit:Fish", "Hook:exit:dau"}},
                      EndCase{"DestroyFishNow",
                              [](World& w) { w.DestroyImmediate(*w.FindPath("Fish")); },
                              {"Hook:exit:Fish", "Hook:exit:dau"}},
                      EndCase{"DestroyFishAtFrameEnd",
                              [](World& w) { w.Destroy(*w.FindPath("Fish")); },
                              {"Hook:exit:Fish", "Hook:exit:dau"}},
                      // The body's own box still touches the hook, so only the head's contact ends.
                      EndCase{"HideHead",
                              [](World& w) { w.FindPath("Fish/dau")->SetActive(false); },
                              {"Hook:exit:dau"}},
                      EndCase{"DestroyHook",
                              [](World& w) { w.DestroyImmediate(*w.FindPath("Hook")); },
                              {"Fish:exit:Hook", "dau:exit:Hook"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsCompound, ShownAgainItBeginsAgain) {
  Step();
  Object("Fish").SetActive(false);
  // The contacts end while the fish is hidden. What is heard here is ignored, as the cases above
  // cover it.
  Step();
  Object("Fish").SetActive(true);
  EXPECT_THAT(Step(), UnorderedElementsAre("Hook:enter:Fish", "Hook:enter:dau", "Fish:enter:Hook",
                                           "dau:enter:Hook"));
}

// A scene of one hook and one or two fish, where a callback of either side acts on what it meets.
struct ActCase {
  const char* name;
  const char* hookAct;
  const char* fishAct;
  // With 1 the fish has a log and fishAct is used; with more the fish are silent and fishAct has
  // no effect.
  int fish;                                // fish the hook lands on at once
  std::vector<std::string> first, second;  // heard in steps 1 and 2
  std::vector<std::string> gone;           // objects no longer found
};

class PhysicsCallbacks : public PhysicsContacts, public ::testing::WithParamInterface<ActCase> {};

// Game code catches, hides, moves and destroys things from inside contact callbacks, with
// more contacts of the same step still waiting.
TEST_P(PhysicsCallbacks, ActingInsideACallbackIsSafe) {
  const ActCase& c = GetParam();
  std::string objects = Mover("Hook", {0, 0}, {0, 0}, 0.5f, c.hookAct);
  // The fish boxes span -0.2 to 0.8 and 0.1 to 1.1 along x, and the hook -0.5 to 0.5, so all
  // contacts begin in the first step and the act runs while another may be waiting.
  for (int i = 1; i <= c.fish; ++i) {
    // Only a lone fish logs: with two, the order in which they are heard is Box2D's own.
    const std::string log =
        c.fish == 1
            ? fmt::format(R"(, {{"type": "TriggerLog", "label": "F1", "act": "{}"}})", c.fishAct)
            : "";
    objects += fmt::format(R"(, {{"name": "F{}", "position": [{}, 0, 0], "components": [
        {{"type": "BoxCollider2D", "size": [1, 1]}}{}]}})",
                           i, 0.3f * i, log);
  }
  WriteScene("s", R"({"objects": [)" + objects + "]}");
  Start().LoadSceneNow("s");
  EXPECT_THAT(Step(), UnorderedElementsAreArray(c.first));
  EXPECT_THAT(Step(), UnorderedElementsAreArray(c.second));
  // Find does not return inactive objects, so the hidden ones are listed as gone together with the
  // destroyed ones.
  for (const std::string& name : c.gone) EXPECT_EQ(engine().world().Find(name), nullptr) << name;
  // Further frames with no expectation of their own: anything left pointing at a removed object
  // would have the chance to show itself here.
  Frames(3);
}

// Destroying or hiding ends the contact within the first step, so the exits are heard there and
// the second step is silent. A moved fish is found apart only in the next step, so its exits come
// in the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsCallbacks,
    ::testing::Values(ActCase{"HookDestroysWhatItTouches",
                              "destroyOther",
                              "",
                              2,
                              {"Hook:enter:F1", "Hook:enter:F2", "Hook:exit:F1", "Hook:exit:F2"},
                              {},
                              {"F1", "F2"}},
                      ActCase{"HookDestroysAtFrameEnd",
                              "destroyOtherAtFrameEnd",
                              "",
                              2,
                              {"Hook:enter:F1", "Hook:enter:F2", "Hook:exit:F1", "Hook:exit:F2"},
                              {},
                              {"F1", "F2"}},
                      ActCase{"HookHidesWhatItTouches",
                              "hideOther",
                              "",
                              2,
                              {"Hook:enter:F1", "Hook:enter:F2", "Hook:exit:F1", "Hook:exit:F2"},
                              {},
                              {"F1", "F2"}},
                      ActCase{"HookMovesWhatItTouches",
                              "moveOther",
                              "",
                              2,
                              {"Hook:enter:F1", "Hook:enter:F2"},
                              {"Hook:exit:F1", "Hook:exit:F2"},
                              {}},
                      // The fish still hears the enter of its contact, then its end.
                      ActCase{"HookDestroysItself",
                              "destroySelf",
                              "",
                              1,
                              {"Hook:enter:F1", "F1:enter:Hook", "F1:exit:Hook"},
                              {},
                              {"Hook"}},
                      ActCase{"FishHidesTheHook",
                              "",
                              "hideOther",
                              1,
                              {"Hook:enter:F1", "F1:enter:Hook", "F1:exit:Hook"},
                              {},
                              {"Hook"}},
                      ActCase{"FishHidesItself",
                              "",
                              "hideSelf",
                              1,
                              {"Hook:enter:F1", "F1:enter:Hook", "Hook:exit:F1"},
                              {},
                              {"F1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One pass of a fast hook over a gate, with what the pass should make heard.
struct SweepCase {
  const char* name;
  // The JSON of a whole collider component, pasted into the hook's list.
  std::string hookShape;
  bool continuous;
  Vec2 gateVelocity;  // zero: a static gate
  bool heard;
};

class PhysicsSweep : public PhysicsContacts, public ::testing::WithParamInterface<SweepCase> {};

// 300 units/s is 6 units per step: the hook jumps from x = -3 to x = 3 over a gate 0.5 wide.
TEST_P(PhysicsSweep, FastBodyCannotPassThroughATriggerUnheard) {
  const SweepCase& c = GetParam();
  // The text ends in a comma because the gate's collider follows it in the list; a static gate
  // gets nothing here, which keeps the JSON valid.
  const std::string gateBody =
      c.gateVelocity == Vec2(0, 0)
          ? ""
          : fmt::format(R"({{"type": "Rigidbody2D", "gravityScale": 0, "velocity": [{}, {}]}},)",
                        c.gateVelocity.x, c.gateVelocity.y);
  // fmt writes a bool as true or false, which is also its JSON spelling, so "continuous" needs no
  // quotes.
  WriteScene("s", fmt::format(R"({{"objects": [
    {{"name": "Hook", "position": [-3, 0, 0], "components": [
      {{"type": "Rigidbody2D", "gravityScale": 0, "velocity": [300, 0], "continuous": {}}},
      {}, {{"type": "TriggerLog", "label": "Hook"}}]}},
    {{"name": "Gate", "components": [{}
      {{"type": "BoxCollider2D", "size": [0.5, 2]}}, {{"type": "TriggerLog", "label": "Gate"}}]}}
  ]}})",
                              c.continuous, c.hookShape, gateBody));
  Start().LoadSceneNow("s");
  if (c.heard) {
    // By the end of the step the hook is already beyond the gate, so the enter and the exit both
    // belong to this one step, enters first.
    EXPECT_THAT(Step(), ElementsAre("Hook:enter:Gate", "Gate:enter:Hook", "Hook:exit:Gate",
                                    "Gate:exit:Hook"));
  } else {
    EXPECT_THAT(Step(), IsEmpty());
  }
  // Triggers do not stop a body: -3 plus 300 times 0.02 is 3, whether or not the gate was heard.
  EXPECT_NEAR(engine().world().Find("Hook")->transform().position().x, 3.0f, 1e-4);
  EXPECT_THAT(Step(), IsEmpty());
}

// Both shapes reach 0.1 from their centre, so at x = -3 and x = 3 they are clear of the gate,
// which spans -0.25 to 0.25. Only the way between can bring a contact.
const char* kSmallCircle = R"({"type": "CircleCollider2D", "radius": 0.1})";
const char* kSmallBox = R"({"type": "BoxCollider2D", "size": [0.2, 0.2]})";

// The hook crosses the gate about halfway through the step. At 50 units/s the gate has then risen
// 0.5 and, being 2 high, still covers y = 0. At -200 it has dropped about 2, so its top is near
// -1, below the hook.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSweep,
    ::testing::Values(SweepCase{"CircleThroughStaticGate", kSmallCircle, true, {0, 0}, true},
                      SweepCase{"BoxThroughStaticGate", kSmallBox, true, {0, 0}, true},
                      SweepCase{"CircleThroughMovingGate", kSmallCircle, true, {0, 50}, true},
                      // The gate drops 4 units as the hook passes: they never meet.
                      SweepCase{"GateMovesOutOfThePath", kSmallCircle, true, {0, -200}, false},
                      SweepCase{"NotContinuousJumpsOver", kSmallCircle, false, {0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The layers given to the two objects, whether physics.json is written, and whether they should
// meet.
struct LayerCase {
  const char* name;
  const char* a;
  const char* b;
  bool settingsFile;
  bool touch;
};

class PhysicsLayers : public PhysicsContacts, public ::testing::WithParamInterface<LayerCase> {
 protected:
  // Puts two circles on the same spot, so that the layers alone decide whether they meet. The
  // layers come as arguments because the TEST_F tests on this fixture have no parameter to read.
  void Overlapping(const std::string& a, const std::string& b, bool settingsFile = true) {
    WriteScene("s", fmt::format(R"({{"objects": [
      {{"name": "A", "components": [{{"type": "Rigidbody2D", "gravityScale": 0}},
        {{"type": "CircleCollider2D", "layer": "{}"}}, {{"type": "TriggerLog", "label": "A"}}]}},
      {{"name": "B", "components": [{{"type": "Rigidbody2D", "gravityScale": 0}},
        {{"type": "CircleCollider2D", "layer": "{}"}}, {{"type": "TriggerLog", "label": "B"}}]}}
    ]}})",
                                a, b));
    // Written before Start(), so that the engine finds the settings when it comes up.
    if (settingsFile) {
      WriteFile(dataDir() / "physics.json", R"({"gravity": [0, -9.81],
        "layers": ["Default", "Hook", "Fish", "Pickup"],
        "touch": [["Hook", "Fish"], ["Pickup", "Hook"]]})");
    }
    Start().LoadSceneNow("s");
  }
};

TEST_P(PhysicsLayers, OnlyListedPairsMeet) {
  Overlapping(GetParam().a, GetParam().b, GetParam().settingsFile);
  if (GetParam().touch) {
    EXPECT_THAT(Step(), ElementsAre("A:enter:B", "B:enter:A"));
  } else {
    EXPECT_THAT(Step(), IsEmpty());
  }
  // A lasting contact is reported once, and a pair that may not touch stays silent.
  EXPECT_THAT(Step(), IsEmpty());
}

// With the file, a pair that is not listed does not meet, not even two shapes of one layer or of
// "Default". Without the file every pair meets.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsLayers,
                         ::testing::Values(LayerCase{"HookFish", "Hook", "Fish", true, true},
                                           LayerCase{"PickupHook", "Pickup", "Hook", true, true},
                                           LayerCase{"FishFish", "Fish", "Fish", true, false},
                                           LayerCase{"FishPickup", "Fish", "Pickup", true, false},
                                           LayerCase{"DefaultNotListed", "Default", "Default", true,
                                                     false},
                                           LayerCase{"NoFileAllMeet", "Fish", "Fish", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsLayers, ChangingLayerByCodeEndsAndStartsContacts) {
  Overlapping("Hook", "Fish");
  Step();
  auto& b = *Object("B").GetComponent<Collider2D>();
  b.layer = "Pickup";
  // The settings list Pickup before Hook, while here A is the hook: the order within a pair makes
  // no difference. Going from one allowed pair to another keeps the contact, with no exit and no
  // new enter.
  EXPECT_THAT(Step(), IsEmpty()) << "Hook and Pickup touch too";
  b.layer = "Fish";
  // Both are Fish now, a pair that is not listed, so the contact ends although neither object has
  // moved.
  Object("A").GetComponent<Collider2D>()->layer = "Fish";
  EXPECT_THAT(Step(), ElementsAre("A:exit:B", "B:exit:A"));
  Object("A").GetComponent<Collider2D>()->layer = "Hook";
  EXPECT_THAT(Step(), ElementsAre("A:enter:B", "B:enter:A"));
}

TEST_F(PhysicsContacts, StaticShapeMovedByCodeIsMetWhereItWasPut) {
  WriteScene("s", fmt::format(R"({{"objects": [{},
    {{"name": "Rock", "position": [50, 0, 0], "components": [
      {{"type": "BoxCollider2D", "size": [1, 1]}}, {{"type": "TriggerLog", "label": "Rock"}}]}}
  ]}})",
                              Mover("Hook", {0, 0}, {0, 0}, 0.5f)));
  Start().LoadSceneNow("s");
  EXPECT_THAT(Step(), IsEmpty());
  // The rock has no body, so only its transform says where it is. Its box now spans 0.4 to 1.4 and
  // reaches the hook, whose edge is at 0.5.
  Object("Rock").transform().SetPosition(Vec3(0.9f, 0, 0));
  EXPECT_THAT(Step(), ElementsAre("Hook:enter:Rock", "Rock:enter:Hook"));
  // At a tenth of its size the box spans 0.85 to 0.95, clear of the hook again.
  Object("Rock").transform().SetLocalScale(Vec3(0.1f, 0.1f, 1));  // shrinks off the hook
  EXPECT_THAT(Step(), ElementsAre("Hook:exit:Rock", "Rock:exit:Hook"));
}

TEST_F(PhysicsContacts, ShapeAddedByCodeAndBodyAddedAboveIt) {
  WriteScene("s", fmt::format(R"({{"objects": [{}, {{"name": "Net", "children": [
    {{"name": "Mesh", "components": [{{"type": "TriggerLog", "label": "Mesh"}}]}}]}}]}})",
                              Mover("Hook", {0, 0}, {0, 0}, 0.5f)));
  Start().LoadSceneNow("s");
  // There is no body above the mesh yet, so the shape is static and only its own object hears the
  // contact.
  auto& box = Object("Net/Mesh").AddComponent<BoxCollider2D>();
  box.size = Vec2(2, 2);
  EXPECT_THAT(Step(), ElementsAre("Hook:enter:Mesh", "Mesh:enter:Hook"));
  // A body on the parent takes the shape over: its contacts start again on the new body,
  // whose object hears them too.
  Object("Net").AddComponent<TriggerLog>().label = "Net";
  auto& body = Object("Net").AddComponent<Rigidbody2D>();
  body.gravityScale = 0;
  // The order matters here: the contact with the static shape ends first, then the one with the
  // new body begins. The hook hears the mesh, which carries the shape, and not the net.
  EXPECT_THAT(Step(), ElementsAre("Hook:exit:Mesh", "Mesh:exit:Hook", "Hook:enter:Mesh",
                                  "Mesh:enter:Hook", "Net:enter:Hook"));
  EXPECT_EQ(box.attachedRigidbody(), &body);
  // 500 units/s for 0.02 s is 10 units, enough to carry the shape off the hook in one step.
  body.velocity = Vec2(0, 500);
  EXPECT_THAT(Step(), ElementsAre("Hook:exit:Mesh", "Mesh:exit:Hook", "Net:exit:Hook"));
  // The child has no velocity of its own; it gets there because the parent's body moves the
  // parent's transform.
  EXPECT_NEAR(Object("Net/Mesh").transform().position().y, 10.0f, 1e-4);
}

TEST_F(PhysicsLayers, UnknownLayerSetByCodeIsReportedAndTouchesNothingTillFixed) {
  Overlapping("Hook", "Fish");
  Step();
  // Empties the log of whatever start-up wrote, so that the count below covers this step alone.
  engine().log().TakeLines();
  Object("B").GetComponent<Collider2D>()->layer = "Fsh";
  EXPECT_THAT(Step(), ElementsAre("A:exit:B", "B:exit:A"));
  const auto lines = engine().log().TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("B"));
  EXPECT_THAT(lines[0], ::testing::HasSubstr("\"Fsh\""));
  // The shape stays out of all contacts while its layer is unknown, and the second step adds no
  // further line to the log.
  EXPECT_THAT(Step(), IsEmpty());
  EXPECT_THAT(engine().log().TakeLines(), IsEmpty()) << "reported once";
  Object("B").GetComponent<Collider2D>()->layer = "Fish";
  EXPECT_THAT(Step(), ElementsAre("A:enter:B", "B:enter:A"));
}

// Solid shapes push each other and are not triggers; a trigger still meets a solid shape, and a
// solid shape made a trigger where it overlaps another is heard to meet it.
TEST_F(PhysicsLayers, TriggersMeetSolidShapesAndSolidPairsStaySilent) {
  Overlapping("Hook", "Fish");
  auto& a = *Object("A").GetComponent<Collider2D>();
  auto& b = *Object("B").GetComponent<Collider2D>();
  // Shapes are triggers unless told otherwise; B stays one here, and a single trigger in the pair
  // is enough for both sides to hear the contact.
  a.isTrigger = false;
  EXPECT_THAT(Step(), ElementsAre("A:enter:B", "B:enter:A"));
  b.isTrigger = false;
  // With no trigger left in the pair, the heard contact ends even though the shapes still overlap.
  EXPECT_THAT(Step(), ElementsAre("A:exit:B", "B:exit:A"));
  EXPECT_THAT(Step(), IsEmpty());
  b.isTrigger = true;
  EXPECT_THAT(Step(), ElementsAre("A:enter:B", "B:enter:A"));
}

// A shoal in a layer that does not touch itself, every fish and the hook travelling fast enough
// to be looked up again each step: the hook meets each fish once and the fish never meet.
TEST_F(PhysicsContacts, HookThroughAShoalMeetsEachFishOnceAndFishNeverMeet) {
  WriteFile(dataDir() / "physics.json", R"({"gravity": [0, 0], "layers": ["Default", "Hook",
    "Fish"], "touch": [["Hook", "Fish"]]})");
  std::string objects = R"({"name": "Hook", "components": [
    {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [100, 0]},
    {"type": "CircleCollider2D", "radius": 3, "layer": "Hook"},
    {"type": "TriggerLog", "label": "Hook"}]})";
  std::vector<std::string> fish;
  // Six columns from -1.25 to 1.25 and four rows from -0.75 to 0.75: the farthest fish is about
  // 1.46 from the centre, deep inside the hook's radius of 3, so all 24 are met in the first step.
  for (int i = 0; i < 24; ++i) {
    const std::string name = fmt::format("F{}", i);
    fish.push_back("Hook:enter:" + name);
    objects += fmt::format(R"(, {{"name": "{}", "position": [{}, {}, 0], "components": [
      {{"type": "Rigidbody2D", "gravityScale": 0, "velocity": [100, 0]}},
      {{"type": "CircleCollider2D", "radius": 0.4, "layer": "Fish"}},
      {{"type": "TriggerLog", "label": "{}"}}]}})",
                           name, (i % 6) * 0.5f - 1.25f, (i / 6) * 0.5f - 0.75f, name);
  }
  WriteScene("s", "{\"objects\": [" + objects + "]}");
  Start().LoadSceneNow("s");
  std::vector<std::string> hookHeard;
  for (const std::string& line : Step()) {
    if (line.starts_with("Hook:")) hookHeard.push_back(line);
    // A line from a fish must name the hook as the other object; one that ends in another fish's
    // name means that two fish met.
    EXPECT_FALSE(line.starts_with("F") && !line.ends_with(":Hook")) << line;
  }
  EXPECT_THAT(hookHeard, UnorderedElementsAreArray(fish));
  // All bodies travel 2 units per step in the same direction, so nothing moves relative to the
  // hook and each contact has to last without a line.
  for (int i = 0; i < 10; ++i) EXPECT_THAT(Step(), IsEmpty()) << "step " << i;
  // The hook now parts from the shoal by 4 units per step. The farthest contact ends within a
  // distance of 4.65, so two steps would do and five leave room.
  Object("Hook").GetComponent<Rigidbody2D>()->velocity = Vec2(-100, 0);
  std::size_t exits = 0;
  for (int i = 0; i < 5; ++i) exits += Step().size();
  // Each contact that ends is heard on both sides: 24 fish give 48 lines.
  EXPECT_EQ(exits, 2 * fish.size());
}

// A large shoal that keeps moving, and a hook sweeping back and forth through it for long enough
// that both layers change how they are filed (a tree at first, then a list read through): after
// every step the hook is in contact with exactly the fish it overlaps.
TEST_F(PhysicsContacts, ABusyShoalIsMetWhereverItIsHoweverItIsFiled) {
  WriteFile(dataDir() / "physics.json", R"({"gravity": [0, 0], "layers": ["Default", "Hook",
    "Fish"], "touch": [["Hook", "Fish"]]})");
  constexpr float kHookRadius = 2;
  constexpr float kFishRadius = 0.5f;
  // Large enough to keep both layers busy; the fish start in ten rows of thirty, 2 apart along x.
  constexpr int kFish = 300;
  std::string objects = fmt::format(R"({{"name": "Hook", "components": [
    {{"type": "Rigidbody2D", "gravityScale": 0, "velocity": [45, 0]}},
    {{"type": "CircleCollider2D", "radius": {}, "layer": "Hook"}},
    {{"type": "TriggerLog", "label": "Hook"}}]}})",
                                    kHookRadius);
  for (int i = 0; i < kFish; ++i) {
    // Rows that drift at different speeds, both ways, through the hook's path.
    const float speed = (i % 2 == 0 ? 1.0f : -1.0f) * (10.0f + static_cast<float>(i % 7) * 5);
    // The fish carry no log, so every line heard in this test comes from the hook.
    objects += fmt::format(R"(, {{"name": "F{}", "position": [{}, {}, 0], "components": [
      {{"type": "Rigidbody2D", "gravityScale": 0, "velocity": [{}, 0]}},
      {{"type": "CircleCollider2D", "radius": {}, "layer": "Fish"}}]}})",
                           i, static_cast<float>(i % 30) * 2 - 30, static_cast<float>(i / 30) - 5,
                           speed, kFishRadius);
  }
  WriteScene("s", "{\"objects\": [" + objects + "]}");
  Start().LoadSceneNow("s");
  World& world = engine().world();
  GameObject& hook = Object("Hook");
  // Looked up once and kept as pointers, which holds because no fish is destroyed during the run.
  std::vector<GameObject*> fish;
  for (int i = 0; i < kFish; ++i) fish.push_back(world.Find(fmt::format("F{}", i)));
  // What the hook should be touching according to the lines heard so far; it is compared with the
  // real distances after every step.
  std::set<std::string> touching;
  int met = 0;
  for (int step = 0; step < 400; ++step) {
    // The hook turns at the ends of its run, the fish at the edges of the sea.
    auto* body = hook.GetComponent<Rigidbody2D>();
    // At 0.9 units per step the hook passes 28 by less than one step, so it is back inside before
    // the next look and does not turn twice.
    if (std::abs(hook.transform().position().x) > 28) body->velocity.x = -body->velocity.x;
    for (GameObject* f : fish) {
      auto* b = f->GetComponent<Rigidbody2D>();
      if (std::abs(f->transform().position().x) > 32) {
        // The sign comes from the side the fish is on, not from flipping its velocity: at x = 33
        // the speed becomes negative whatever it was, so a fish still outside a step later keeps
        // heading inwards.
        b->velocity.x = -std::copysign(std::abs(b->velocity.x), f->transform().position().x);
      }
    }
    for (const std::string& line : Step()) {
      // The name after the last colon: "Hook:enter:F12" gives "F12".
      const std::string other = line.substr(line.rfind(':') + 1);
      if (line.starts_with("Hook:enter:")) {
        // The insert fails when the fish is already in the set, which catches a second enter with
        // no exit between.
        EXPECT_TRUE(touching.insert(other).second) << line;
      } else if (line.starts_with("Hook:exit:")) {
        // Nothing to erase means an exit for a fish whose enter was never heard.
        EXPECT_EQ(touching.erase(other), 1u) << line;
      }
    }
    // Read after the step, so the distances belong to the same moment as the lines just heard.
    const Vec3 h = hook.transform().position();
    for (GameObject* f : fish) {
      const Vec3 p = f->transform().position();
      // The distance of the centres less the two radii, 2.5 together: negative when the circles
      // overlap. At a distance of 2 it is -0.5.
      const float gap = glm::length(Vec2(p.x - h.x, p.y - h.y)) - (kHookRadius + kFishRadius);
      if (std::abs(gap) < 1e-3f) continue;  // on the edge: either answer is right
      // Works both ways: an overlap that was not heard fails, and so does a contact kept after the
      // circles parted.
      EXPECT_EQ(touching.count(f->name()) == 1, gap < 0) << f->name() << " at step " << step;
      met += gap < 0 ? 1 : 0;
    }
  }
  // Counts overlaps over all steps; without it the comparison would also pass if the hook never
  // came near a fish.
  EXPECT_GT(met, 100) << "the hook went through the shoal";
}

// The transform's rotation is the shapes' rotation: a long thin box turned upright by code
// reaches the fish above it.
TEST_F(PhysicsContacts, TurningTheObjectTurnsItsShapes) {
  // Lying flat, the rod reaches only 0.1 above its centre, while the fish begins at 1.2. The fish
  // has neither a body nor a log, so only the rod is heard.
  WriteScene("s", R"({"objects": [
    {"name": "Rod", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
      {"type": "BoxCollider2D", "size": [4, 0.2]}, {"type": "TriggerLog", "label": "Rod"}]},
    {"name": "Fish", "position": [0, 1.5, 0], "components": [
      {"type": "CircleCollider2D", "radius": 0.3}]}]})");
  Start().LoadSceneNow("s");
  EXPECT_THAT(Step(), IsEmpty());
  // Upright, the rod reaches 2 up and overlaps the fish, which spans 1.2 to 1.8.
  Object("Rod").transform().SetLocalEulerAngles(Vec3(0, 0, 90));
  EXPECT_THAT(Step(), ElementsAre("Rod:enter:Fish"));
  Object("Rod").transform().SetLocalEulerAngles(Vec3(0, 0, 0));
  EXPECT_THAT(Step(), ElementsAre("Rod:exit:Fish"));
}

}  // namespace
}  // namespace gm::test
