/*
 * Loads small scenes and templates into a real engine and checks the objects that result, or the
 * error and the untouched old scene when the data is wrong. Probe components serve as the
 * instrument: their fields show what the loader assigned, and the shared ProbeEvents list shows
 * which of their callbacks ran. Files are written first, then Start and LoadSceneNow run, and
 * templates are instantiated only after that.
 */
#include <gtest/gtest.h>

#include "engine/data/data_error.h"
#include "engine/probe.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

class SceneLoading : public EngineFixture {
 protected:
  // The event list is shared between tests, so it is emptied before each one; the exact Awake
  // count further down depends on that.
  void SetUp() override { ProbeEvents().clear(); }
  void RegisterTypes(TypeRegistry& types) override { RegisterProbes(types); }
};

struct BadScene {
  const char* what;
  const char* json;
  const char* expected;  // part of the message besides the file name
};

class BadScenes : public SceneLoading, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadScenes, StopTheLoadWithOneMessageAndKeepTheOldScene) {
  WriteScene("good", R"({"objects": [{"name": "Old", "components": [{"type": "Probe"}]}]})");
  WriteScene("bad", GetParam().json);
  Start().LoadSceneNow("good");
  // Loading "good" creates a Probe that may log events of its own. Clearing here leaves only what
  // the bad load adds, so the final check for an empty list has meaning.
  ProbeEvents().clear();
  try {
    engine().LoadSceneNow("bad");
    // FAIL returns from the test body instead of throwing, so the handler below does not see it.
    FAIL() << "loaded";
  } catch (const DataError& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find("bad.json"), std::string::npos) << msg;
    EXPECT_NE(msg.find(GetParam().expected), std::string::npos) << msg;
  }
  EXPECT_EQ(engine().sceneName(), "good");
  EXPECT_NE(engine().world().Find("Old"), nullptr);
  EXPECT_EQ(engine().world().objectCount(), 1u);
  EXPECT_TRUE(ProbeEvents().empty()) << "nothing of the bad scene ran";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScenes,
    ::testing::Values(
        BadScene{"syntax", "{\"objects\": [\n{\"name\": }", "bad.json:2: not valid JSON"},
        BadScene{"unknown type",
                 R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
                 R"(objects[0] "X" > components[0]: unknown component type "Nope")"},
        BadScene{"unknown field",
                 R"({"objects": [{"name": "X", "components": [{"type": "Probe", "lable": "a"}]}]})",
                 R"(Probe has no field "lable")"},
        BadScene{"wrong value type",
                 R"({"objects": [{"name": "X", "components": [{"type": "Probe", "pings": "3"}]}]})",
                 R"(objects[0] "X" > Probe.pings: expected a 32-bit integer)"},
        BadScene{"fraction for an int",
                 R"({"objects": [{"name": "X", "components": [{"type": "Probe", "pings": 1.5}]}]})",
                 "expected a 32-bit integer"},
        BadScene{
            "missing reference",
            R"({"objects": [{"name": "X", "components": [{"type": "Probe", "target": "Y"}]}]})",
            R"(Probe.target: no object at path "Y")"},
        BadScene{"reference without the component",
                 R"({"objects": [{"name": "X", "components": [{"type": "Probe", "target": "Z"}]},
                                 {"name": "Z"}]})",
                 "object 'Z' has no Probe"},
        BadScene{"nested unknown key",
                 R"({"objects": [{"name": "X", "children": [{"name": "C", "colour": 1}]}]})",
                 R"(objects[0] "X" > children[0] "C": unknown key "colour")"},
        BadScene{"missing template", R"({"objects": [{"template": "Ghost"}]})", "Ghost.json"},
        BadScene{"bad vector", R"({"objects": [{"name": "X", "position": [1, 2]}]})",
                 "expected a vector as an array of 3 numbers"}),
    [](const auto& info) {
      std::string n = info.param.what;
      // GoogleTest does not accept spaces in parameter names, so "unknown type" becomes
      // "unknown_type".
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST_F(SceneLoading, ReferencesResolveAcrossTheSceneAndInsideTemplates) {
  WriteTemplate("Fish", R"({"name": "ignored", "components": [{"type": "Probe", "target": "dau"}],
                            "children": [{"name": "dau", "components": [{"type": "Probe", "label": "head"}]}]})");
  // A points at B/Inner, which appears later in the file, so references can only be resolved once
  // the objects of the scene exist.
  WriteScene("s", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "target": "B/Inner"}]},
    {"name": "B", "children": [{"name": "Inner", "components": [{"type": "Probe", "label": "in"}]}]},
    {"template": "Fish", "name": "Placed", "position": [1, 2, 0],
     "components": [{"type": "Probe", "label": "placed"}]}
  ]})");
  Start().LoadSceneNow("s");
  World& w = engine().world();
  EXPECT_EQ(w.Find("A")->GetComponent<Probe>()->target->label, "in");
  GameObject* placed = w.Find("Placed");
  ASSERT_NE(placed, nullptr);
  auto* p = placed->GetComponent<Probe>();
  EXPECT_EQ(p->label, "placed") << "scene values override the template's";
  // The scene entry sets only the label, so the target must still come from the template. This
  // shows that the two Probe entries are merged field by field and the second does not replace the
  // first.
  ASSERT_NE(p->target, nullptr);
  // "dau" is looked up below the placed object, although the scene gave that object another name.
  EXPECT_EQ(&p->target->gameObject(), placed->FindChild("dau"));
  EXPECT_EQ(placed->transform().position(), Vec3(1, 2, 0));
}

TEST_F(SceneLoading, CopiesAreNamedCloneAndReferenceTheirOwnParts) {
  WriteTemplate("Trai", R"({"components": [{"type": "Probe", "label": "clam", "target": "pearl"}],
                            "children": [{"name": "pearl", "components": [{"type": "Probe"}]}]})");
  WriteResource("UI/TextScore", R"({"components": [{"type": "Probe", "label": "score"}]})");
  WriteScene("s", R"({"objects": []})");
  Start().LoadSceneNow("s");
  GameObject& a = engine().Instantiate(engine().resources().GetTemplate("Trai"));
  GameObject& b = engine().Instantiate(engine().resources().GetTemplate("Trai"), Vec3(3, 0, 0));
  EXPECT_EQ(a.name(), "Trai(Clone)");
  // a and b share this name, and the lookup returns the one created first.
  EXPECT_EQ(engine().world().Find("Trai(Clone)"), &a);
  EXPECT_EQ(&b.GetComponent<Probe>()->target->gameObject(), b.FindChild("pearl"));
  EXPECT_EQ(b.transform().position().x, 3);
  GameObject& text = engine().Instantiate(engine().resources().GetResource("UI/TextScore"));
  // Only the last part of the resource path goes into the name.
  EXPECT_EQ(text.name(), "TextScore(Clone)");
  // Copying a live object appends the suffix again, and the copied reference must point to the new
  // pearl, not to the one under a.
  GameObject& copy = engine().Instantiate(a);
  EXPECT_EQ(copy.name(), "Trai(Clone)(Clone)");
  EXPECT_EQ(copy.GetComponent<Probe>()->label, "clam");
  EXPECT_EQ(&copy.GetComponent<Probe>()->target->gameObject(), copy.FindChild("pearl"));
  // One each for a, b and copy. The pearls and the TextScore object carry other labels, so they do
  // not count.
  EXPECT_EQ(std::count(ProbeEvents().begin(), ProbeEvents().end(), "clam:Awake"), 3);
}

TEST_F(SceneLoading, BadTemplateIsReportedWhenFirstNamedAndCannotEscapeTheDataFolder) {
  WriteTemplate("Broken", R"({"components": [{"type": "Probe", "pings": true}]})");
  WriteScene("s", R"({"objects": []})");
  // The load succeeds with Broken already on disk: a template that the scene does not name is not
  // checked here.
  Start().LoadSceneNow("s");
  try {
    engine().resources().GetTemplate("Broken");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("Broken.json: root > Probe.pings"), std::string::npos)
        << e.what();
  }
  EXPECT_THROW(engine().resources().GetTemplate("../scenes/s"), DataError);
  EXPECT_THROW(engine().LoadSceneNow("/etc/passwd"), DataError);
  EXPECT_EQ(engine().world().objectCount(), 0u);
}

}  // namespace
}  // namespace gm::test
