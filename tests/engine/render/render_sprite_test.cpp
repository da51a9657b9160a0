/*
 * Checks how sprites and lines land on screen and how their pictures and settings are loaded. The
 * drawing tests write SVG files and a scene, draw that scene through the fixture and compare
 * single pixels; the data tests start the engine and look at a sprite's values or the error
 * thrown. The pixel numbers share one mapping: the world origin is at output (270, 480), one unit
 * is 30 pixels and world y points up, so y = 2 is row 420. Files have to be written before Draw or
 * Start. The last test needs no engine and hands SVG text straight to SvgSize.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/render/sprite.h"
#include "engine/render/svg_size.h"
#include "engine/render_fixture.h"

namespace gm::test {
namespace {

// Colours are 0xRRGGBB with no alpha byte, the form Rgb() is compared in.
constexpr Uint32 kRed = 0xFF0000;
constexpr Uint32 kWhite = 0xFFFFFF;
// Also what a probe reads where nothing was drawn, so it marks points outside a shape.
constexpr Uint32 kBlack = 0x000000;
constexpr Uint32 kBlue = 0x0000FF;

// An output pixel and the exact colour expected there. Comparison has no tolerance, so probes stay
// at least two pixels inside or outside an edge, clear of blended pixels.
struct Probe {
  int x, y;
  Uint32 rgb;
};

struct PoseCase {
  const char* name;
  // JSON text for the object's rotation, x, y, z in degrees, pasted into the scene unchanged.
  const char* rotation;
  bool flipX;
  std::vector<Probe> probes;
  // Pasted straight after the flipX value, so it must begin with a comma; left empty, the entry is
  // still valid JSON.
  const char* extra = "";  // more SpriteRenderer fields
};

class SpriteDrawing : public RenderFixture {};

// "mark" is 2 x 1 units, drawn over output x 240..300 and y 465..495, red on its left quarter.
TEST_F(SpriteDrawing, RotationsAndFlipsMoveTheMarkWhereTheProjectionPutsIt) {
  WriteSvg("mark", 60, 30, "#ffffff", 15);
  // The probes follow from the mark's 60 x 30 pixels about (270, 480). At 60 degrees about y the
  // width is 60 * cos 60 = 30, so it spans x 255..285 with red up to 262. The quarter turn is
  // counterclockwise, which takes the red left end to the bottom, rows 495..510. In the last case
  // the width is 90 about x = 300, so 255..345 with red from 322: the mirror swaps the picture's
  // ends, but the offset still moves it right.
  const std::vector<PoseCase> cases = {
      {"upright", "[0, 0, 0]", false, {{246, 480, kRed}, {294, 480, kWhite}, {236, 480, kBlack}}},
      {"half turn about y mirrors", "[0, 180, 0]", false, {{246, 480, kWhite}, {294, 480, kRed}}},
      {"flipX mirrors", "[0, 0, 0]", true, {{246, 480, kWhite}, {294, 480, kRed}}},
      {"mirrored twice is upright", "[0, 180, 0]", true, {{246, 480, kRed}, {294, 480, kWhite}}},
      {"tilt about y narrows to half",
       "[0, 60, 0]",
       false,
       {{250, 480, kBlack}, {258, 480, kRed}, {280, 480, kWhite}, {290, 480, kBlack}}},
      {"tilt about x flattens to half",
       "[60, 0, 0]",
       false,
       {{270, 468, kBlack}, {270, 480, kWhite}}},
      {"quarter turn about z stands it on its mark",
       "[0, 0, 90]",
       false,
       {{270, 505, kRed}, {270, 455, kWhite}, {245, 480, kBlack}}},
      {"drawOffset moves the picture in world units",
       "[0, 0, 0]",
       false,
       {{246, 480, kBlack}, {276, 480, kRed}, {324, 480, kWhite}},
       R"(, "drawOffset": [1, 0])"},
      {"drawScale grows it about its pivot",
       "[0, 0, 0]",
       false,
       {{215, 480, kRed}, {325, 480, kWhite}, {270, 458, kBlack}},
       R"(, "drawScale": [2, 1])"},
      {"drawScale and drawOffset follow a mirror",
       "[0, 180, 0]",
       false,
       {{300, 480, kWhite}, {338, 480, kRed}, {350, 480, kBlack}},
       R"(, "drawOffset": [1, 0], "drawScale": [1.5, 1])"},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Doubled braces come out as single ones. The bool prints as true or false, which is already
    // valid JSON.
    WriteScene("pose", fmt::format(R"({{"objects": [{}, {{"name": "M", "rotation": {},
        "components": [{{"type": "SpriteRenderer", "sprite": "mark", "flipX": {}{}}}]}}]}})",
                                   kCameraEntry, c.rotation, c.flipX, c.extra));
    Draw("pose");
    for (const Probe& p : c.probes) {
      EXPECT_EQ(Rgb(p.x, p.y), p.rgb) << "at " << p.x << "," << p.y;
    }
  }
}

TEST_F(SpriteDrawing, FartherZDrawsFirstThenSortingOrderThenSceneOrder) {
  WriteSvg("red", 30, 30, "#ff0000");
  WriteSvg("blue", 30, 30, "#0000ff");
  struct Case {
    const char* name;
    // The smaller z is the nearer one. The first case gives blue the higher sorting order as well,
    // proving that z is compared before it.
    float redZ, blueZ;
    int redOrder, blueOrder;
    Uint32 seen;
  };
  // Red comes first in the scene, so it loses every tie.
  const std::vector<Case> cases = {
      {"nearer z on top", -1, 0, 0, 5, kRed},
      {"equal z: higher sorting order on top", 0, 0, 3, 1, kRed},
      {"all equal: the later object on top", 0, 0, 0, 0, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Arguments go in as z then order for each object, red before blue, matching the placeholders.
    WriteScene("order", fmt::format(R"({{"objects": [{},
        {{"name": "R", "position": [0, 0, {}], "components": [{{"type": "SpriteRenderer",
          "sprite": "red", "sortingOrder": {}}}]}},
        {{"name": "B", "position": [0, 0, {}], "components": [{{"type": "SpriteRenderer",
          "sprite": "blue", "sortingOrder": {}}}]}}]}})",
                                    kCameraEntry, c.redZ, c.redOrder, c.blueZ, c.blueOrder));
    Draw("order");
    // Both squares are centred here, so this one pixel shows whichever was drawn last.
    EXPECT_EQ(Rgb(270, 480), c.seen);
  }
}

TEST_F(SpriteDrawing, ChildrenFollowTheirParentsPlaceAndScaleAndTakeTheirTint) {
  WriteSvg("white", 30, 30, "#ffffff");
  // The parent sits 3 units right and doubles everything: the child 1 unit right of it lands
  // at x = 3 + 2 = 5 units (output 420) and is 2 units (60 pixels) wide.
  WriteScene("family", std::string(R"({"objects": [)") + kCameraEntry + R"(,
      {"name": "P", "position": [3, 0, 0], "scale": [2, 2, 1], "children": [
        {"name": "C", "position": [1, 0, 0], "components": [{"type": "SpriteRenderer",
          "sprite": "white", "color": [0, 1, 0, 1]}]}]}]})");
  Draw("family");
  // The child's own green multiplies the white picture. Its span is x 390..450, so the next three
  // probes sit five pixels either side of the left edge and five beyond the right one.
  EXPECT_EQ(Rgb(420, 480), 0x00FF00u);
  EXPECT_EQ(Rgb(395, 480), 0x00FF00u);
  EXPECT_EQ(Rgb(385, 480), kBlack);
  EXPECT_EQ(Rgb(455, 480), kBlack);
}

TEST_F(SpriteDrawing, LinesJoinTheirPointsAtTheirWidth) {
  // Output x 210..330, 12 pixels wide about row 420.
  WriteScene("line", std::string(R"({"objects": [)") + kCameraEntry + R"(,
      {"name": "L", "components": [{"type": "LineRenderer", "positions": [[-2, 2, 0], [2, 2, 0]],
        "width": 0.4, "color": [0, 0, 1, 1]}]}]})");
  Draw("line");
  EXPECT_EQ(Rgb(270, 420), kBlue);
  // This and the next probe sit near opposite corners, inside rows 414..426, so they check the
  // full width close to both ends. The last two show that the ends stop at the points without
  // reaching half a width further.
  EXPECT_EQ(Rgb(215, 424), kBlue);
  EXPECT_EQ(Rgb(325, 416), kBlue);
  EXPECT_EQ(Rgb(270, 428), kBlack);
  EXPECT_EQ(Rgb(205, 420), kBlack);
  EXPECT_EQ(Rgb(335, 420), kBlack);
}

class SpriteData : public RenderFixture {};

TEST_F(SpriteData, SettingsComeFromSpritesJsonWithTheTopLevelAsDefaults) {
  WriteSvg("a", 60, 30, "#ffffff");
  WriteSvg("b", 60, 30, "#ffffff");
  WriteFile(dataDir() / "art" / "sprites.json",
            R"({"pixelsPerUnit": 20, "sprites": {"b": {"pivot": [0, 1], "pixelsPerUnit": 60}}})");
  Start();
  const Sprite* a = engine().resources().Sprite("a");
  const Sprite* b = engine().resources().Sprite("b");
  // 60 x 30 pixels at the top level's 20 per unit; b's own 60 per unit replaces that below and
  // gives 1 x 0.5.
  EXPECT_EQ(a->worldSize(), Vec2(3, 1.5f));
  EXPECT_EQ(a->pivot, Vec2(0.5f, 0.5f));
  EXPECT_EQ(b->worldSize(), Vec2(1, 0.5f));
  EXPECT_EQ(b->pivot, Vec2(0, 1));
  // Asking again returns the same object, not an equal copy.
  EXPECT_EQ(engine().resources().Sprite("a"), a);
}

TEST_F(SpriteData, BadPicturesAndSettingsNameTheFileAndTheFault) {
  struct Case {
    const char* name;
    const char* svg;       // written as art/x.svg unless null
    const char* settings;  // written as art/sprites.json unless null
    // Only a part of the message, so the text around it may change freely.
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"missing picture", nullptr, nullptr, "x.svg"},
      {"no size", "<svg xmlns='http://www.w3.org/2000/svg'><rect/></svg>", nullptr,
       "x.svg: not an SVG picture with a width and height or a viewBox"},
      {"not svg", "hello", nullptr, "not an SVG picture"},
      {"unknown key", "<svg width='4' height='4'/>", R"({"sprites": {"x": {"ppu": 3}}})",
       "sprites.json: sprites.x: unknown key \"ppu\""},
      {"bad pivot", "<svg width='4' height='4'/>", R"({"pivot": [1]})",
       "sprites.json: pivot must be [x, y]"},
      {"zero scale", "<svg width='4' height='4'/>", R"({"pixelsPerUnit": 0})",
       "pixelsPerUnit must be a number above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's files, which would otherwise supply a picture or settings this
    // case means to leave out.
    std::filesystem::remove_all(dataDir() / "art");
    if (c.svg) WriteFile(dataDir() / "art" / "x.svg", c.svg);
    if (c.settings) WriteFile(dataDir() / "art" / "sprites.json", c.settings);
    // Outside the try block, so starting must succeed even with bad files: the error has to come
    // from asking for the sprite.
    Start();
    try {
      engine().resources().Sprite("x");
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(SpriteData, ASceneNamingAMissingSpriteFailsToLoadWithItsEntry) {
  WriteScene("s", R"({"objects": [{"name": "F", "components": [
      {"type": "SpriteRenderer", "sprite": "nothing"}]}]})");
  Start();
  try {
    // The sprite is looked up during loading, before anything is drawn. The message has to name
    // both the component's field and the file that was not found.
    engine().LoadSceneNow("s");
    ADD_FAILURE() << "loaded";
  } catch (const DataError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("SpriteRenderer.sprite"), std::string::npos) << what;
    EXPECT_NE(what.find("nothing.svg"), std::string::npos) << what;
  }
}

TEST(SvgSize, ReadsTheRootsSizeInPixels) {
  struct Case {
    const char* svg;
    std::optional<Vec2> size;
  };
  // A lone width takes its height from the viewBox's shape: 60 * 60 / 120 = 30. An inch is 96
  // pixels and 72pt is an inch, while percentages give way to the viewBox. Names must match whole,
  // so svgx is passed over and stroke-width is not a width. The opening tag is enough; none of the
  // svg elements here is closed.
  const std::vector<Case> cases = {
      {R"(<?xml version="1.0"?><svg xmlns="x" width="50" height="26">)", Vec2(50, 26)},
      {R"(<svg height='20px' width='40px'>)", Vec2(40, 20)},
      {R"(<svg viewBox="0 0 120 60">)", Vec2(120, 60)},
      {R"(<svg width="60" viewBox="0,0,120,60">)", Vec2(60, 30)},
      {R"(<svg width="1in" height="72pt">)", Vec2(96, 96)},
      {R"(<svg width="100%" height="100%" viewBox="0 0 8 4">)", Vec2(8, 4)},
      {R"(<svgx width="5" height="5"><svg width="7" height="3">)", Vec2(7, 3)},
      {R"(<svg stroke-width="3">)", std::nullopt},
      {R"(<svg width="0" height="5">)", std::nullopt},
      {"<rect width='5' height='5'/>", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    EXPECT_EQ(SvgSize(c.svg), c.size);
  }
}

}  // namespace
}  // namespace gm::test
