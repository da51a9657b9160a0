/*
 * Runs CheckSvgNumbers over SVG documents and compares the error text, with an empty text standing
 * for a pass. ErrorOf turns the thrown DataError into that text, so accepted and refused documents
 * are tested through the same call. The refused cases cover numbers out of bounds as well as
 * markup, root element and size attributes that the checker does not accept. The last test goes
 * through the engine's resources instead, to show that the check takes part in loading a sprite.
 */
#include "engine/data/svg_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/data/data_error.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

using ::testing::HasSubstr;

// Supplies a well-formed root with a valid size, so an error can only come from the body.
std::string Svg(const std::string& body) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)" +
         body + "</svg>";
}

std::string ErrorOf(const std::string& document) {
  try {
    // "pic.svg" is just the label put in front of messages; no such file is opened.
    CheckSvgNumbers(document, "pic.svg");
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

TEST(SvgCheck, EveryPictureOfTheGamePasses) {
  int pictures = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(GM_SOURCE_DIR) / "data" / "art")) {
    if (entry.path().extension() != ".svg") continue;
    // Binary mode hands the checker the exact bytes of the file, without newline translation.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(ErrorOf(text.str()), "") << entry.path();
    ++pictures;
  }
  // Without this, an empty folder or one holding no .svg files would pass with nothing checked.
  EXPECT_GT(pictures, 0);
}

struct Refused {
  const char* what;
  // A std::string, not a C string, because one case holds a zero byte in the middle.
  std::string document;
  const char* expected;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.what; }

class SvgRefused : public ::testing::TestWithParam<Refused> {};

// Each of these reached the rasteriser before, where a coordinate beyond the float range
// crashed a worker thread.
TEST_P(SvgRefused, NamingTheElementAndAttribute) {
  // An accepted document gives an empty text, which fails both checks below, so no separate test
  // for a missing exception is needed.
  const std::string message = ErrorOf(GetParam().document);
  EXPECT_THAT(message, HasSubstr("pic.svg: "));
  EXPECT_THAT(message, HasSubstr(GetParam().expected));
}

// The bound is on magnitude, so -250000 fails like 2e6 does. In a style attribute the message
// names the property: the colour #1e3999 is passed over and stroke-width is reported. In the
// transform, 3 passes and 2e6 is the number named. The zero byte case gives the length 30
// explicitly, since a plain literal would end at the zero. The 70 zeros before a 3 amount to a
// small value, so that case is refused for the length of the number, not its size.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgRefused,
    ::testing::Values(
        Refused{"gradient_coordinate",
                Svg(R"(<defs><linearGradient id="g" x1="0" y1="0" x2="1e39" y2="0">)"
                    R"(<stop offset="0" stop-color="#fff"/></linearGradient></defs>)"),
                "<linearGradient> x2: the number 1e39 is beyond 100000"},
        Refused{"path_data", Svg(R"(<path d="M0 0L10,1e400Z"/>)"),
                "<path> d: the number 1e400 is beyond any range"},
        Refused{"digits_without_exponent",
                Svg(R"(<rect x=")" + std::string(60, '9') + R"(" width="2" height="2"/>)"),
                "<rect> x: the number 9999"},
        Refused{"beyond_the_bound", Svg(R"(<circle cx="5" cy="-250000" r="3"/>)"),
                "<circle> cy: the number -250000 is beyond 100000"},
        Refused{"transform", Svg(R"x(<g transform="translate(3) scale(2e6)"/>)x"),
                "<g> transform: the number 2e6"},
        Refused{"style_declaration", Svg(R"(<path style="fill:#1e3999; stroke-width: 1e39"/>)"),
                "<path> stroke-width: the number 1e39"},
        Refused{"root_size",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="1e39" height="4"></svg>)",
                "<svg> width"},
        Refused{"colour_function", Svg(R"x(<rect fill="rgb(1e39,0,0)" width="2" height="2"/>)x"),
                "<rect> fill: the number 1e39"},
        // Found by fuzzing: the rasteriser stopped at the zero byte, inside a tag, and leaked.
        Refused{"zero_byte", std::string("<svg s=\"\0\"width=\"1\"height=\"8\">", 30),
                "a zero byte at offset 8"},
        Refused{"tag_inside_a_tag", R"(<x<svg width="3" height="8"></svg>)",
                "a '<' inside the tag <x"},
        Refused{"tag_inside_a_closing_tag", R"(</<svg viewBox="0 0 3 2">)",
                "a '<' inside the tag </"},
        Refused{"view_box_after_a_space", R"(<svg viewBox=" 0 0 2 2"></svg>)",
                "<svg> viewBox: \" 0 0 2 2\" is not four numbers"},
        Refused{"attribute_given_twice", R"(<svg viewBox="0 0 3 3" viewBox="0 0 3 0"></svg>)",
                "<svg> viewBox: given twice"},
        Refused{"view_box_with_a_hexadecimal_number", "<svg viewBox=\"0\n1 3 0x8\"></svg>",
                "<svg> viewBox: \"0\n1 3 0x8\" holds more than four numbers"},
        Refused{"view_box_with_a_word", R"(<svg viewBox="0 0 2x2"></svg>)",
                "<svg> viewBox: \"0 0 2x2\" is not four numbers"},
        Refused{"root_inside_a_comment", R"(<!-- <svg width="3" height="8"> -->)",
                "a '<' inside the tag <!-- "},
        Refused{"closing_bracket_in_a_value", R"(<svg s=">" width="5" height="5"></svg>)",
                "<svg> s: a value that holds a '>' or is never closed"},
        // Found by fuzzing: the size check took a size the rasteriser never read, which then
        // found none and leaked.
        Refused{"svg_inside_another_element", R"(<defs><svg viewBox="0 0 3 2"></svg></defs>)",
                "the root element is <defs>, not <svg>"},
        Refused{"svg_inside_the_root",
                R"(<svg viewBox="0 0 4 4"><svg width="-1" height="-1"/></svg>)",
                "an <svg> inside the picture"},
        Refused{"svg_after_the_root", R"(<svg viewBox="0 0 4 4"></svg><svg viewBox="0 0 0 0"/>)",
                "an <svg> inside the picture"},
        Refused{"closing_tag_before_the_root", R"(</defs><svg viewBox="0 0 4 4"></svg>)",
                "a closing tag before the <svg> root"},
        Refused{"no_root", R"(<?xml version="1.0"?><!-- none -->)", "no <svg> root element"},
        Refused{"negative_width", R"(<svg width="-1" viewBox="0 0 3 2"></svg>)",
                "<svg> width: \"-1\" is below 0"},
        Refused{"hexadecimal_height", R"(<svg width="5" height="0x5"></svg>)",
                "<svg> height: \"0x5\" is not a number and a unit"},
        Refused{"width_after_a_space", R"(<svg width=" 5" height="5"></svg>)",
                "<svg> width: \" 5\" is not a number and a unit"},
        Refused{"vertical_tab_between_attributes", "<svg viewBox=\"0 0 3 2\"\vwidth=\"-1\"></svg>",
                "a vertical tab or form feed inside the tag <svg viewBox"},
        Refused{"number_longer_than_the_reader_reads",
                R"(<svg viewBox="0 0 )" + std::string(70, '0') + R"(3 2"></svg>)",
                "<svg> viewBox: the number 0000"},
        Refused{"attributes_beyond_what_the_reader_keeps",
                [] {
                  std::string svg = "<svg";
                  // a0 to a126 make 127 attributes, and the viewBox after them is number 128, the
                  // first one over the limit.
                  for (int i = 0; i < 127; ++i) svg += " a" + std::to_string(i) + "=\"1\"";
                  return svg + R"( viewBox="0 0 3 2"></svg>)";
                }(),
                "<svg> holds more than 127 attributes"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SvgCheck, NamesAndColoursAreNotNumbers) {
  // Hex colours, references and ids may hold digit runs that read as huge numbers.
  EXPECT_EQ(ErrorOf(Svg(R"x(<linearGradient id="g1e999"/><rect fill="url(#g1e999)" )x"
                        R"(stroke="#1e3999" width="2" height="2"/><!-- 1e999 -->)")),
            "");
  // Numbers in path data may touch: this reads as -5.5, .5e2 and -3e-2. A second point or a sign
  // starts a new number, except that a sign right after the e belongs to the exponent.
  EXPECT_EQ(ErrorOf(Svg(R"(<path d="M-5.5.5e2-3e-2Z" stroke-dasharray="1,2"/>)")), "");
}

TEST(SvgCheck, TheRootMayFollowDeclarationsAndCommentsAndTakeAnyUnit) {
  EXPECT_EQ(ErrorOf(R"(<?xml version="1.0"?><!DOCTYPE svg><!-- art -->)"
                    "\n<svg width=\"2.5in\" height=\"60%\" viewBox=\"0 0 3 2\">"
                    R"(<defs><g/></defs></svg>)"),
            "");
  // Negative zero is not below 0, so it is accepted. In "1e-3em" the first e starts an exponent
  // and the second starts the unit, so the two must not be confused.
  EXPECT_EQ(ErrorOf(R"(<svg width="-0" height="1e-3em" viewBox="0 0 3 2"/>)"), "");
}

class SvgSprites : public EngineFixture {};

TEST_F(SvgSprites, AnUnsafePictureStopsAtLoadNamingItsFile) {
  WriteFile(dataDir() / "art" / "bad.svg",
            Svg(R"(<radialGradient id="r" cx="50%" fx="1e39"/><circle r="3"/>)"));
  // Outside the try block on purpose: the engine must start with the bad picture on disk, and the
  // error comes only when the sprite is requested.
  Start();
  try {
    engine().resources().Sprite("bad");
    // Reached only if the sprite loads; cx="50%" is fine, so fx must be the attribute that stops
    // it.
    FAIL() << "loaded";
  } catch (const DataError& e) {
    EXPECT_THAT(e.what(), HasSubstr("bad.svg: <radialGradient> fx: the number 1e39"));
  }
}

}  // namespace
}  // namespace gm::test
