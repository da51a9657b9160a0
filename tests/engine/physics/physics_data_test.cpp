/*
 * Checks how the engine takes physics data at two moments: physics.json is read during Start,
 * while collider fields are checked when a scene loads. Both parameterised tests write one faulty
 * piece of data, expect a DataError and look for the file and entry in its message. Plain tests
 * beside them mark the accepted side, with the largest layer list that fits and a scene loaded
 * without a settings file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

using ::testing::HasSubstr;

struct BadSettings {
  const char* name;
  std::string text;
  std::vector<std::string> says;  // besides the file's name
};

class PhysicsSettingsFile : public EngineFixture,
                            public ::testing::WithParamInterface<BadSettings> {};

TEST_P(PhysicsSettingsFile, MalformedFileStopsTheEngineNamingFileAndEntry) {
  // Has to be written before Start, since that is the call expected to throw.
  WriteFile(dataDir() / "physics.json", GetParam().text);
  try {
    Start();
    FAIL() << "the engine started";
  } catch (const DataError& e) {
    EXPECT_THAT(e.what(), HasSubstr("physics.json"));
    for (const std::string& s : GetParam().says) EXPECT_THAT(e.what(), HasSubstr(s));
  }
}

std::string ManyLayers(int n) {
  std::string layers = R"("Default")";
  // "Default" counts as the first layer, so the loop starts at 1 and n is the total: 3 gives
  // Default, L1, L2.
  for (int i = 1; i < n; ++i) layers += fmt::format(R"(, "L{}")", i);
  // Doubled braces stand for literal ones in a fmt format string; the single pair takes the layer
  // list.
  return fmt::format(R"({{"layers": [{}], "touch": []}})", layers);
}

// Indexes in the expected texts count from 0, so the repeated "Fish" is layers[2]. In the last
// case the pair of Fish with itself is valid, and the error must name touch[1], where "Fsh" is not
// a listed layer. 17 layers is the smallest count over the limit of 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSettingsFile,
    ::testing::Values(
        BadSettings{"NotJson", R"({"layers": [)", {"not valid JSON"}},
        BadSettings{"UnknownKey",
                    R"({"layers": ["Default"], "touch": [], "gravty": [0, 1]})",
                    {"top level", "\"gravty\""}},
        BadSettings{"GravityNotAPair",
                    R"({"gravity": [0], "layers": ["Default"], "touch": []})",
                    {"gravity"}},
        BadSettings{"LayerNotAName", R"({"layers": ["Default", 3], "touch": []})", {"layers[1]"}},
        BadSettings{"LayerTwice",
                    R"({"layers": ["Default", "Fish", "Fish"], "touch": []})",
                    {"layers[2]", "twice"}},
        BadSettings{"TooManyLayers", ManyLayers(17), {"layers", "at most 16"}},
        BadSettings{"NoDefault", R"({"layers": ["Fish"], "touch": []})", {"\"Default\""}},
        BadSettings{"NoTouchList", R"({"layers": ["Default"]})", {"touch"}},
        BadSettings{
            "TouchNotAPair", R"({"layers": ["Default"], "touch": [["Default"]]})", {"touch[0]"}},
        BadSettings{
            "TouchUnknownLayer",
            R"({"layers": ["Default", "Fish"], "touch": [["Fish", "Fish"], ["Fish", "Fsh"]]})",
            {"touch[1]", "\"Fsh\""}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on a parameterised fixture has no parameter, so GetParam must not be called here.
TEST_F(PhysicsSettingsFile, SixteenLayersFit) {
  WriteFile(dataDir() / "physics.json", ManyLayers(16));
  EXPECT_NO_THROW(Start());
}

struct BadField {
  const char* name;
  const char* component;
  std::vector<std::string> says;
};

class PhysicsSceneData : public EngineFixture, public ::testing::WithParamInterface<BadField> {};

TEST_P(PhysicsSceneData, BadColliderFieldStopsTheLoadNamingIt) {
  WriteFile(dataDir() / "physics.json",
            R"({"layers": ["Default", "Fish"], "touch": [["Fish", "Default"]]})");
  // The component text is passed as an argument, so its own braces need no doubling.
  WriteScene("s", fmt::format(R"({{"objects": [{{"name": "Ca", "components": [{}]}}]}})",
                              GetParam().component));
  // Kept out of the try block because this settings file is valid; an error here would be a
  // different failure.
  Start();
  try {
    engine().LoadSceneNow("s");
    FAIL() << "the scene loaded";
  } catch (const DataError& e) {
    EXPECT_THAT(e.what(), HasSubstr("s.json"));
    EXPECT_THAT(e.what(), HasSubstr("\"Ca\""));
    for (const std::string& s : GetParam().says) EXPECT_THAT(e.what(), HasSubstr(s));
  }
  // No scene was loaded before, so 0 means that "Ca" was not left behind half built.
  EXPECT_EQ(engine().world().objectCount(), 0u);
}

// "Fsh" is refused because the settings file lists only Default and Fish. For the size, one
// negative part is enough: 1 is fine, -2 is not.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsSceneData,
                         ::testing::Values(BadField{"UnknownLayer",
                                                    R"({"type": "BoxCollider2D", "layer": "Fsh"})",
                                                    {"BoxCollider2D.layer", "\"Fsh\""}},
                                           BadField{"NegativeSize",
                                                    R"({"type": "BoxCollider2D", "size": [1, -2]})",
                                                    {"BoxCollider2D.size"}},
                                           BadField{"NegativeRadius",
                                                    R"({"type": "CircleCollider2D", "radius": -1})",
                                                    {"CircleCollider2D.radius"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the unknown layer case: with no layer list to compare against, a name cannot
// be unknown.
TEST_F(PhysicsSceneData, WithoutSettingsFileAnyLayerNameLoads) {
  WriteScene("s", R"({"objects": [{"name": "Ca", "components": [
    {"type": "CircleCollider2D", "layer": "Anything"}]}]})");
  Start();
  EXPECT_NO_THROW(engine().LoadSceneNow("s"));
}

}  // namespace
}  // namespace gm::test
