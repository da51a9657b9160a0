/*
 * Feeds broken scene and template texts to the engine and checks that each load ends in a
 * DataError with a short message. The cases are rows of a table: a row makes its scene text with a
 * function, may add templates, and lists parts of the expected message. One test body runs every
 * row, writing the files first, then loading a good scene and after it the bad one. The remaining
 * tests cover a sound clip name that does not exist and the helpers that shorten values for
 * messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "engine/probe.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

using ::testing::HasSubstr;

// `levels` objects, each the only child of the one before.
std::string NestedChildren(int levels, const std::string& innermost = R"({"name": "Leaf"})") {
  // Builds the text by repetition instead of recursion, so the depth can be large. With 2 levels
  // it is two openings, the innermost text and two closings: three objects in all, the innermost
  // one included.
  constexpr std::string_view kOpen = R"({"name": "N", "children": [)";
  constexpr std::string_view kClose = "]}";
  std::string json;
  json.reserve(levels * (kOpen.size() + kClose.size()) + innermost.size());
  for (int i = 0; i < levels; ++i) json += kOpen;
  json += innermost;
  for (int i = 0; i < levels; ++i) json += kClose;
  return json;
}

// The entry is pasted in as it is, so it may be several objects joined by commas, or text that is
// not valid.
std::string SceneOf(const std::string& entry) { return R"({"objects": [)" + entry + "]}"; }

// The separator goes before each copy but the first: "a" three times gives "a, a, a", and zero
// times gives an empty text.
std::string Repeated(const std::string& item, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += (i ? ", " : "") + item;
  return out;
}

struct HostileScene {
  // Also becomes the last part of the test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* what;
  // Made when its test runs: some are large, and every test process lists every case.
  std::string (*scene)();
  std::vector<std::pair<std::string, std::string>> templates;  // name, text
  std::vector<std::string> expected;                           // parts of the message
};

// gtest finds this overload by argument type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const HostileScene& c, std::ostream* os) { *os << c.what; }

class HostileScenes : public EngineFixture, public ::testing::WithParamInterface<HostileScene> {
 protected:
  // Several scenes use a component of type "Probe", which has to be known for the load to get as
  // far as the fault being tested.
  void RegisterTypes(TypeRegistry& types) override { RegisterProbes(types); }
};

// Scenes that would overflow the stack, turn infinity into an integer or quote a whole foreign
// value stop the load with a short message naming the file and the fault; the old scene stays.
TEST_P(HostileScenes, StopTheLoadWithAShortMessageNamingTheFile) {
  WriteScene("good", R"({"objects": [{"name": "Old"}]})");
  WriteScene("bad", GetParam().scene());
  for (const auto& [name, text] : GetParam().templates) WriteTemplate(name, text);
  // The good scene is loaded first so that there is something to keep when the second load fails.
  Start().LoadSceneNow("good");
  std::string message;
  try {
    engine().LoadSceneNow("bad");
  } catch (const DataError& e) {
    message = e.what();
  }
  // Still empty means that no DataError came; the checks after this one would have nothing to look
  // at.
  ASSERT_FALSE(message.empty()) << "loaded";
  EXPECT_THAT(message, HasSubstr(".json"));
  for (const std::string& part : GetParam().expected) EXPECT_THAT(message, HasSubstr(part));
  // The long values in the table have 20000 characters, so quoting one whole would break this
  // bound at once.
  EXPECT_LT(message.size(), 1000u) << "no whole foreign value in the message";
  EXPECT_EQ(engine().sceneName(), "good");
  EXPECT_NE(engine().world().Find("Old"), nullptr);
  // Exactly the one object of the good scene: nothing half built from the bad scene may stay in
  // the world.
  EXPECT_EQ(engine().world().objectCount(), 1u);
}

std::string Huge() { return std::string(20000, 'x'); }

// Some rows sit between two limits. In the template case, the scene's 40 levels and the template's
// 40 each nest about 80 brackets deep, under the JSON limit of 128; only joined do they make 81
// objects, above the limit of 64. The row with 20001 objects is one over its limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileScenes,
    ::testing::Values(
        HostileScene{"template_naming_itself",
                     [] { return SceneOf(R"({"template": "Loop"})"); },
                     {{"Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})"}},
                     {"Loop.json", R"(template "Loop" contains itself: Loop > Loop)"}},
        HostileScene{
            "two_templates_naming_each_other",
            [] { return SceneOf(R"({"name": "Top", "children": [{"template": "Ping"}]})"); },
            {{"Ping", R"({"name": "Ping", "children": [{"template": "Pong"}]})"},
             {"Pong", R"({"name": "Pong", "children": [{"name": "In",
                                   "children": [{"template": "Ping"}]}]})"}},
            {"contains itself", "Ping > Pong > Ping"}},
        HostileScene{"twenty_thousand_nested_children",
                     [] { return SceneOf(NestedChildren(20000)); },
                     {},
                     {"bad.json:1: nested more than 128 levels deep"}},
        HostileScene{"hundred_thousand_deep_array_in_a_field",
                     [] {
                       // The expected message speaks of depth, not of a wrong type for "pings", so
                       // the nesting has to be noticed before the field is read.
                       return SceneOf(
                           R"({"name": "X", "components": [{"type": "Probe", "pings": )" +
                           std::string(100000, '[') + std::string(100000, ']') + "}]}");
                     },
                     {},
                     {"bad.json:1: nested more than 128 levels deep"}},
        HostileScene{"objects_deeper_than_the_cap_through_a_template",
                     [] { return SceneOf(NestedChildren(40, R"({"template": "Tall"})")); },
                     {{"Tall", NestedChildren(40)}},
                     {"Tall.json", "objects nested more than 64 deep"}},
        HostileScene{"number_beyond_double_range",
                     [] { return SceneOf(R"({"name": "X", "position": [1e400, 0, 0]})"); },
                     {},
                     {"bad.json: a number is beyond the range of a double"}},
        HostileScene{"float_field_beyond_float_range",
                     [] {
                       // 1e39 fits a double but not a float, whose largest value is about 3.4e38,
                       // so the number parses and the field refuses it.
                       return SceneOf(
                           R"({"name": "X", "components": [{"type": "Text", "fontSize": 1e39}]})");
                     },
                     {},
                     {"Text.fontSize: 1e+39 is out of range"}},
        HostileScene{"vector_beyond_float_range",
                     [] { return SceneOf(R"({"name": "X", "scale": [1, -3e38, 1]})"); },
                     {},
                     {R"(objects[0] "X": a vector [1]: -3e+38 is out of range)"}},
        HostileScene{"long_text_in_an_int_field",
                     [] {
                       return SceneOf(
                           R"({"name": "X", "components": [{"type": "Probe", "pings": ")" + Huge() +
                           R"("}]})");
                     },
                     {},
                     {"expected a 32-bit integer, got \"xxxx", "..."}},
        HostileScene{"long_unknown_key",
                     [] { return SceneOf(R"({"name": "X", ")" + Huge() + R"(": 1})"); },
                     {},
                     {"unknown key \"xxxx", "..."}},
        HostileScene{"key_given_twice",
                     [] { return SceneOf(R"({"name": "X", "active": true, "name": "Y"})"); },
                     {},
                     {"bad.json: key \"name\" is given twice in one object"}},
        HostileScene{"key_given_twice_in_a_template",
                     [] { return SceneOf(R"({"template": "Twice"})"); },
                     {{"Twice", R"({"name": "Twice", "components": [
                                   {"type": "Probe", "pings": 1, "pings": 2}]})"}},
                     {"Twice.json: key \"pings\" is given twice"}},
        HostileScene{"twenty_thousand_colliders_on_one_object",
                     [] {
                       // Indices start at 0, so components[32] is the thirty-third: the load stops
                       // at the first one over the limit and does not go through all 20000.
                       return SceneOf(R"({"name": "X", "components": [)" +
                                      Repeated(R"({"type": "BoxCollider2D"})", 20000) + "]}");
                     },
                     {},
                     {R"(objects[0] "X" > components[32]: more than 32 components on one object)"}},
        HostileScene{"more_objects_than_a_scene_may_hold",
                     [] { return SceneOf(Repeated(R"({"name": "X"})", 20001)); },
                     {},
                     {"more than 20000 objects in one scene or template"}},
        HostileScene{"whole_object_in_a_text_field",
                     [] {
                       // Thirty levels nest about 67 brackets deep with the scene around them,
                       // well under 128, so it is the type of the field that is refused. The
                       // message gives the number of keys, not the contents.
                       return SceneOf(
                           R"({"name": "X", "components": [{"type": "Probe", "label": {"a": )" +
                           NestedChildren(30) + "}}]}");
                     },
                     {},
                     {"expected a text, got an object of 1 keys"}}),
    [](const auto& info) { return std::string(info.param.what); });

class HostileSounds : public EngineFixture {};

// A clip named by a scene but renamed in the sound document: the message names that document.
TEST_F(HostileSounds, AClipThatIsNotThereNamesTheSoundDocument) {
  // The only clip is "pop", while the scene asks for "popped": a lookup that compared just the
  // beginning of names would find it.
  WriteFile(dataDir() / "audio" / "clips.json", R"({"clips": [{"name": "pop", "peak": 0.2,
      "voices": [{"wave": "sine", "freq": 440, "length": 0.1}]}]})");
  WriteScene("bad", SceneOf(R"({"name": "Music", "components": [
      {"type": "AudioSource", "clip": "popped"}]})"));
  Start();
  try {
    engine().LoadSceneNow("bad");
    // Without this a successful load would skip the handler, and the test would pass with nothing
    // checked.
    ADD_FAILURE() << "loaded";
  } catch (const DataError& e) {
    EXPECT_THAT(e.what(), HasSubstr("bad.json"));
    EXPECT_THAT(e.what(), HasSubstr("no sound clip named \"popped\" in " +
                                    (dataDir() / "audio" / "clips.json").string()));
  }
}

TEST(JsonText, ClippedTextsStayValidUtf8AndShort) {
  // A cut through a two-byte character drops it; stray bytes become replacement characters.
  EXPECT_EQ(ClipText("\xc3\xa9\xc3\xa9", 3), "\xc3\xa9...");
  // The literal is split because b is a hexadecimal digit: written together, "\xffb" would be read
  // as one escape.
  EXPECT_EQ(ClipText("a\xff"
                     "b"),
            "a\xef\xbf\xbd"
            "b");
  // 80 letters are kept and three dots follow, which makes 83.
  EXPECT_EQ(ClipText(std::string(500, 'y')).size(), 83u);
  // An array is described by its length and a number by its own text.
  EXPECT_EQ(DescribeJson(Json::array({1, 2, 3})), "an array of 3");
  EXPECT_EQ(DescribeJson(Json(2.5)), "2.5");
}

}  // namespace
}  // namespace gm::test
