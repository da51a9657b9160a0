#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/driver/driver.h"
#include "engine/probe.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

using ::testing::HasSubstr;

class DriverInput : public EngineFixture {
 protected:
  void RegisterTypes(TypeRegistry& types) override { RegisterProbes(types); }
  void SetUp() override {
    WriteScene("s", R"({"objects": [{"name": "P", "components": [{"type": "Probe"},
                     {"type": "Text"}]}]})");
    Start().LoadSceneNow("s");
  }
};

struct BadLine {
  const char* what;
  std::string line;
  const char* expected;  // part of the error
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << c.what; }

class DriverBadLines : public DriverInput, public ::testing::WithParamInterface<BadLine> {};

// Each of these could end a driver (an exception out of the parser or out of dump(), a stack
// overflow) or convert a number beyond range (undefined): each gets one error reply that is
// valid JSON, and the next request is served.
TEST_P(DriverBadLines, GetOneErrorReplyAndTheDriverGoesOn) {
  Driver driver(engine());
  std::istringstream in(GetParam().line + "\n{\"op\": \"state\"}\n");
  std::ostringstream out;
  EXPECT_EQ(driver.Run(in, out), 0);
  std::istringstream replies(out.str());
  std::string first, second, extra;
  ASSERT_TRUE(std::getline(replies, first));
  ASSERT_TRUE(std::getline(replies, second)) << out.str();
  EXPECT_FALSE(std::getline(replies, extra));
  const Json reply = Json::parse(first);  // throws on invalid UTF-8
  EXPECT_EQ(reply["ok"], false);
  EXPECT_THAT(reply["error"].get<std::string>(), HasSubstr(GetParam().expected));
  EXPECT_LT(first.size(), 600u);
  EXPECT_EQ(Json::parse(second)["ok"], true);
  EXPECT_EQ(engine().time().frameCount, 0u) << "no frame ran";
}

const std::string kBadUtf8 = "\xff\xfe\xc3";

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverBadLines,
    ::testing::Values(
        BadLine{"invalid_utf8_outside_texts", "{\"op\": " + kBadUtf8 + "}", "malformed request"},
        BadLine{"invalid_utf8_in_a_text", "{\"op\": \"" + kBadUtf8 + "\"}", "malformed request"},
        BadLine{"number_beyond_double", R"({"op": "frames", "n": 1e400})",
                "request: a number is beyond the range of a double"},
        BadLine{
            "deep_array",
            R"({"op": "state", "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
            "nested more than 128 levels deep"},
        BadLine{"frames_beyond_range", R"({"op": "frames", "n": 1e300})", "\"n\" must be at most"},
        BadLine{"seconds_beyond_range", R"({"op": "seconds", "s": 1e300})",
                "\"s\" must be at most"},
        BadLine{"seconds_too_many_frames", R"({"op": "seconds", "s": 1e8})",
                "frame count out of range"},
        BadLine{"seed_beyond_64_bits", R"({"op": "seed", "value": 1e300})",
                "\"value\" must be a whole number"},
        BadLine{"clock_advance_beyond_range", R"({"op": "clock", "advance": 1e300})",
                "\"advance\" must be at most"},
        // Found by fuzzing: the calendar moved it to 1 March.
        BadLine{"clock_set_to_a_day_that_does_not_exist",
                R"({"op": "clock", "set": "2023-02-29T23:59:59"})", "that exists"},
        BadLine{"touch_beyond_float", R"({"op": "touch", "phase": "began", "x": 1e39, "y": 0})",
                "\"x\" must be at most"},
        BadLine{"float_field_beyond_float",
                R"({"op": "set", "object": "P", "component": "Text", "field": "fontSize", )"
                R"("value": 1e39})",
                "1e+39 is out of range"},
        BadLine{"long_unknown_op", R"({"op": ")" + std::string(5000, 'o') + R"("})",
                "unknown op \"ooo"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(DriverInput, ATextWithBytesThatAreNotUtf8ComesBackReplaced) {
  // Set through the API, a name may hold any bytes; the reply must still be one JSON line.
  GameObject& p = *engine().world().Find("P");
  p.SetName("P\xff");
  p.SetTag("t");
  Driver driver(engine());
  const Json reply = Json::parse(driver.ReplyLine(R"({"op": "find", "tag": "t"})"));
  EXPECT_EQ(reply["paths"], Json::array({"P\xef\xbf\xbd"}));
}

}  // namespace
}  // namespace gm::test
