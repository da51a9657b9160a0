/*
 * Draws small scenes to an offscreen target and judges them by single pixels and by the caches'
 * counters. The helpers build scene JSON, WriteScene stores it, Draw loads and draws it, and Rgb
 * reads the output. Tests that change objects through engine().world() must call Redraw before
 * reading pixels again. The output is 540 x 960 with its middle at (270, 480), and one world unit
 * is 30 pixels, which is where the probe positions come from.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_textures.h"
#include "engine/render/texture_cache.h"
#include "engine/render_fixture.h"
#include "engine/text/font_service.h"
#include "engine/ui/text.h"

namespace gm::test {
namespace {

constexpr Uint32 kRed = 0xFF0000;
constexpr Uint32 kBlue = 0x0000FF;
constexpr Uint32 kBlack = 0x000000;

// Compares channel by channel and returns the largest difference, because subtracting whole
// colours would weigh one step of red as 65536. For 0x7F007F against 0x80007D the channels differ
// by 1, 0 and 2, so the gap is 2.
int Gap(Uint32 a, Uint32 b) {
  int gap = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    gap = std::max(
        gap, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
  }
  return gap;
}

// The objects are pasted into a JSON list after the camera, so several can be passed if they are
// separated by commas. Doubled braces are fmt's escape for literal ones.
std::string WorldScene(const std::string& objects, const char* camera = kCameraEntry) {
  return fmt::format(R"({{"objects": [{}, {}]}})", camera, objects);
}

std::string UiScene(const std::string& children) {
  return fmt::format(R"({{"objects": [{{"name": "Canvas", "components": [{{"type": "Canvas"}}],
      "children": [{}]}}]}})",
                     children);
}

// A UI element w x h at `at` from the screen's middle.
std::string Centred(const std::string& name, float w, float h, const std::string& components,
                    const std::string& extra = "", Vec2 at = {0, 0}) {
  // The extra text goes straight after the name, so it has to begin with its own comma. A comma
  // also precedes the components, so an empty string there would break the JSON.
  return fmt::format(R"({{"name": "{}"{}, "components": [{{"type": "RectTransform",
      "sizeDelta": [{}, {}], "anchoredPosition": [{}, {}]}}, {}]}})",
                     name, extra, w, h, at.x, at.y, components);
}

class FrameDrawing : public RenderFixture {
 protected:
  void SetUp() override {
    // 20 x 10 pixels: red left half, blue right half.
    WriteSvg("halves", 20, 10, "#0000ff", 10, "#ff0000");
    // At 30 pixels a side this covers one world unit, so a scale of [18, 32, 1] fills the 540 x
    // 960 output exactly.
    WriteSvg("white", 30, 30, "#ffffff");
  }
  const TextureCache& pictures() { return Redraw().renderer().pictures(); }
};

// Drawn three times its picture's size over output x 240..300, y 465..495.
TEST_F(FrameDrawing, PicturesAreRasterisedAtTheSizeTheyAreDrawnAndStaySharp) {
  struct Case {
    const char* name;
    std::string scene;
    bool mirrored;
  };
  const std::string sprite = R"("components": [{"type": "SpriteRenderer", "sprite": "halves")";
  const std::vector<Case> cases = {
      {"scaled sprite", WorldScene(R"({"name": "S", "scale": [3, 3, 1], )" + sprite + "}]}"),
       false},
      {"scaled and flipped",
       WorldScene(R"({"name": "S", "scale": [3, 3, 1], )" + sprite + R"(, "flipX": true}]})"),
       true},
      {"half turn about y",
       WorldScene(R"({"name": "S", "scale": [3, 3, 1],
           "rotation": [0, 180, 0], )" +
                  sprite + "}]}"),
       true},
      {"scaled UI image",
       UiScene(Centred("I", 20, 10, R"({"type": "Image", "sprite": "halves"})",
                       R"(, "scale": [3, 3, 1])")),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteScene("s", c.scene);
    Draw("s");
    // Counts every pixel that is not exactly one of the two colours, including those at the seam.
    // The scan stays one pixel inside the picture, so its outer border has no say.
    int blurred = 0;
    for (int y = 466; y < 494; ++y) {
      for (int x = 241; x < 299; ++x) {
        const Uint32 rgb = Rgb(x, y);
        blurred += rgb != kRed && rgb != kBlue;
      }
    }
    EXPECT_EQ(blurred, 0);
    // Two pixels either side of the seam at x = 270. Swapped colours prove the mirroring, and the
    // black probes lie two pixels outside the picture.
    EXPECT_EQ(Rgb(268, 480), c.mirrored ? kBlue : kRed);
    EXPECT_EQ(Rgb(272, 480), c.mirrored ? kRed : kBlue);
    EXPECT_EQ(Rgb(238, 480), kBlack);
    EXPECT_EQ(Rgb(302, 480), kBlack);
  }
}

TEST_F(FrameDrawing, TintsColourThePictureAndTranslucentOnesBlend) {
  struct Case {
    const char* name;
    const char* color;
    const char* rotation;
    Uint32 left, right;  // output x 250 and 290, row 480
  };
  // A tint multiplies each channel: orange keeps the red half and turns the blue half black. At
  // half opacity over white, red gives 255, 127, 127 and blue 127, 127, 255.
  const std::vector<Case> cases = {
      {"orange", "[1, 0.5, 0, 1]", "[0, 0, 0]", 0xFF0000, 0x000000},
      {"orange, mirrored", "[1, 0.5, 0, 1]", "[0, 180, 0]", 0x000000, 0xFF0000},
      {"half-transparent white over the white square", "[1, 1, 1, 0.5]", "[0, 0, 0]", 0xFF7F7F,
       0x7F7FFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The halves picture drawn 60 pixels wide over a white square of the same size.
    WriteScene("t", WorldScene(fmt::format(R"({{"name": "W", "position": [0, 0, 1],
        "scale": [2, 1, 1], "components": [{{"type": "SpriteRenderer", "sprite": "white",
        "color": [1, 1, 1, 1]}}]}}, {{"name": "S", "scale": [3, 3, 1], "rotation": {},
        "components": [{{"type": "SpriteRenderer", "sprite": "halves", "color": {}}}]}})",
                                           c.rotation, c.color)));
    Draw("t");
    // A difference of 2 per channel is allowed, since blending at half opacity may round either
    // way.
    EXPECT_LE(Gap(Rgb(250, 480), c.left), 2) << fmt::format("{:06x}", Rgb(250, 480));
    EXPECT_LE(Gap(Rgb(290, 480), c.right), 2) << fmt::format("{:06x}", Rgb(290, 480));
  }
}

// The halves picture 2000 times its size (40,000 x 20,000 pixels) with its middle on the
// screen's: only the part on the screen is rasterised.
TEST_F(FrameDrawing, APictureFarLargerThanTheScreenIsClippedAndItsRasterBounded) {
  struct Case {
    const char* name;
    std::string scene;
    Uint32 left, right;  // output x 60 and 480
  };
  const std::string huge = R"({"name": "H", "scale": [2000, 2000, 1], "rotation": )";
  const std::string sprite = R"(, "components": [{"type": "SpriteRenderer", "sprite": "halves"}]})";
  const std::vector<Case> cases = {
      {"upright", WorldScene(huge + "[0, 0, 0]" + sprite), kRed, kBlue},
      {"mirrored", WorldScene(huge + "[0, 180, 0]" + sprite), kBlue, kRed},
      {"turned", WorldScene(huge + "[0, 0, 30]" + sprite), kRed, kBlue},
      {"UI image", UiScene(Centred("I", 40000, 20000, R"({"type": "Image", "sprite": "halves"})")),
       kRed, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteScene("h", c.scene);
    OffscreenTarget& target = Draw("h");
    EXPECT_EQ(Rgb(60, 480), c.left);
    // The corner probes also fit the turned case. From the middle this one is 210 left and 460
    // down; turned back by 30 degrees, its distance along the picture's width is -210 * 0.866 -
    // 460 * 0.5, about -412, so it is still in the left half.
    EXPECT_EQ(Rgb(60, 940), c.left);
    EXPECT_EQ(Rgb(480, 480), c.right);
    EXPECT_EQ(Rgb(480, 20), c.right);
    // One full screen at four bytes a pixel is about 2 MB, so the bound of 16 MiB leaves room for
    // margins around the visible part.
    const TextureCache& cache = target.renderer().pictures();
    // The whole picture would be 3.2 GB; a part about the screen's size is a few MB.
    EXPECT_LE(cache.bytes(), std::size_t{16} << 20);
    const auto rasters = cache.rasterised();
    Redraw();
    EXPECT_EQ(cache.rasterised(), rasters) << "a still picture keeps its raster";
  }
}

TEST_F(FrameDrawing, APanelThatOpensAgainIsNotRasterisedAgain) {
  UseFonts();
  WriteScene("p",
             UiScene(fmt::format(R"({{"name": "Panel", "active": false, "children": [{}, {}]}})",
                                 Centred("I", 200, 100, R"({"type": "Image", "sprite": "halves"})"),
                                 Centred("T", 300, 60, R"({"type": "Text", "text": "Catch!",
                                          "color": [0, 1, 0, 1]})",
                                         "", {0, -200}))));
  // The panel starts inactive, so this first draw shows neither the picture nor the text.
  OffscreenTarget& target = Draw("p");
  GameObject* panel = engine().world().FindPath("Canvas/Panel");
  const TextureCache& cache = target.renderer().pictures();
  const TextTextures& texts = *target.renderer().texts();
  // The scene's pictures are made when it first draws, shown or not.
  const auto pictures = cache.rasterised();
  // Guards the comparison below: an unchanged count would mean little if nothing had been
  // rasterised yet.
  EXPECT_GT(pictures, 0u);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    panel->SetActive(true);
    Frames(1);
    Redraw();
    // The image spans x 170..370 around the middle, so 200 falls in its red half and 340 in its
    // blue half.
    EXPECT_EQ(Rgb(200, 480), kRed);
    EXPECT_EQ(Rgb(340, 480), kBlue);
    int green = 0;
    // The text sits 200 below the middle, around row 680. Only pure green counts, so softened
    // letter edges are left out.
    for (int y = 660; y < 700; ++y) {
      for (int x = 170; x < 370; ++x) green += Rgb(x, y) == 0x00FF00u;
    }
    EXPECT_GT(green, 50);
    EXPECT_EQ(cache.rasterised(), pictures);
    // The text is rasterised once over both rounds; its texture has to survive the 300 frames in
    // which the panel is closed.
    EXPECT_EQ(texts.rasterised(), 1u);
    // Closed for longer than any frame count a cache might keep unused pictures for.
    panel->SetActive(false);
    for (int i = 0; i < 300; ++i) {
      Frames(1);
      Redraw();
    }
    // Shows that the panel really was hidden during those frames, without which the steady
    // counters would prove nothing.
    EXPECT_EQ(Rgb(200, 480), kBlack);
  }
}

TEST_F(FrameDrawing, AnOutlinedTextThatGrowsAndFadesIsRasterisedOnce) {
  UseFonts();
  WriteScene("o", UiScene(Centred("T", 300, 120, R"({"type": "Text", "text": "I",
      "fontSize": 60, "color": [1, 1, 1, 1], "outlineWidth": 3, "outlineColor": [1, 0, 0, 1]})")));
  OffscreenTarget& target = Draw("o");
  GameObject* label = engine().world().FindPath("Canvas/T");
  auto* text = label->GetComponent<Text>();
  for (int step = 0; step <= 10; ++step) {
    SCOPED_TRACE(step);
    // Over eleven steps the scale grows from 1 to 1.5 while the opacity falls from 1 to 0.5.
    const float grow = 1 + 0.05f * static_cast<float>(step);
    label->transform().SetLocalScale({grow, grow, 1});
    text->color.a = 1 - 0.05f * static_cast<float>(step);
    // The outline has its own colour, so its opacity has to be lowered along with the letter's.
    text->outlineColor.a = text->color.a;
    Redraw();
    int ring = 0;
    int letter = 0;
    for (int y = 380; y < 580; ++y) {
      for (int x = 220; x < 320; ++x) {
        const Uint32 p = Rgb(x, y);
        const int r = static_cast<int>(p >> 16 & 0xFF);
        const int b = static_cast<int>(p & 0xFF);
        // Blue tells the white letter from the red outline. At the last step, half opacity over
        // black, the letter still has blue near 127 and the outline red near 127 with no blue, so
        // both limits of 90 hold throughout.
        ring += r > 90 && b < 40;
        letter += b > 90;
      }
    }
    // The ring round the letter and the letter itself, growing together.
    EXPECT_GT(ring, 60);
    EXPECT_GT(letter, 100);
  }
  // Neither size nor opacity may cost a new raster: the one made at the first draw serves all
  // eleven steps.
  EXPECT_EQ(target.renderer().texts()->rasterised(), 1u);
}

TEST_F(FrameDrawing, TheBackgroundShowsWhereverNoOpaquePictureCovers) {
  // A white picture the size of the screen over a blue background.
  const char* camera = R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [{"type": "Camera", "orthographicSize": 16, "backgroundColor": [0, 0, 1, 1]}]})";
  WriteScene("b", WorldScene(R"({"name": "W", "scale": [18, 32, 1], "components": [
      {"type": "SpriteRenderer", "sprite": "white"}]})",
                             camera));
  Draw("b");
  EXPECT_EQ(Rgb(270, 100), 0xFFFFFFu);
  EXPECT_EQ(Rgb(270, 900), 0xFFFFFFu);
  struct Step {
    const char* name;
    Vec3 position;
    Color color;
    Uint32 top, bottom;  // rows 100 and 900
  };
  // The steps run in order on the same scene, so each one starts from what the previous one left.
  // A shift of 16 units is 480 pixels: moved up, the picture ends at row 480 and leaves row 900 to
  // the background. Half-opaque white over blue gives 7F7FFF, and half-opaque red over it gives
  // 7F007F.
  const std::vector<Step> steps = {
      {"moved up by half the screen", {0, 16, 0}, {1, 1, 1, 1}, 0xFFFFFF, kBlue},
      {"moved back", {0, 0, 0}, {1, 1, 1, 1}, 0xFFFFFF, 0xFFFFFF},
      {"half transparent", {0, 0, 0}, {1, 1, 1, 0.5f}, 0x7F7FFF, 0x7F7FFF},
      {"moved down, still half transparent", {0, -16, 0}, {1, 1, 1, 0.5f}, kBlue, 0x7F7FFF},
      {"red and half transparent", {0, 0, 0}, {1, 0, 0, 0.5f}, 0x7F007F, 0x7F007F},
  };
  GameObject* white = engine().world().Find("W");
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    white->transform().SetPosition(s.position);
    white->GetComponent<SpriteRenderer>()->color = s.color;
    // Several frames: a look is drawn modulated before it settles, and baked after.
    for (int i = 0; i < 4; ++i) {
      // The same look has to hold in all four frames, whichever way the renderer draws it in each.
      Redraw();
      // Give or take the blender's rounding.
      EXPECT_LE(Gap(Rgb(270, 100), s.top), 2) << fmt::format("{:06x} frame {}", Rgb(270, 100), i);
      EXPECT_LE(Gap(Rgb(270, 900), s.bottom), 2)
          << fmt::format("{:06x} frame {}", Rgb(270, 900), i);
    }
  }
}

TEST_F(FrameDrawing, AFadeShowsEveryStepFromTheOneOpaqueLook) {
  // A white square over the black background, never drawn fully opaque.
  WriteScene("f", WorldScene(R"({"name": "W", "scale": [4, 4, 1], "components": [
      {"type": "SpriteRenderer", "sprite": "white", "color": [1, 1, 1, 0.3]}]})"));
  const TextureCache& cache = Draw("f").renderer().pictures();
  auto* square = engine().world().Find("W")->GetComponent<SpriteRenderer>();
  // The second round jumps from opacity 180 back to 77, so values that have been shown before must
  // come out right again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // White at opacity n / 255 over black gives a channel value of about n, so the opacity step is
    // itself the expected pixel value. The loop covers 104 steps.
    for (int alpha = 77; alpha <= 180; ++alpha) {
      square->color.a = static_cast<float>(alpha) / 255;
      Redraw();
      EXPECT_LE(std::abs(static_cast<int>(Rgb(270, 480) & 0xFF) - alpha), 4) << alpha;
    }
    // No texture per step of opacity: the square's one look, copied at each opacity.
    EXPECT_EQ(cache.textureCount(), 1u);
  }
}

TEST_F(FrameDrawing, LinesAndFlatFillsCoverTheirShapeOnly) {
  struct Probe {
    int x, y;
    Uint32 rgb;
  };
  struct Case {
    const char* name;
    std::string scene;
    std::vector<Probe> probes;
  };
  // The line runs from (150, 600) to (390, 360) and is 12 pixels wide. The point (290, 480) is 20
  // pixels right of the middle, about 14 from the line's axis and so outside its half width of 6;
  // (140, 610) lies on the axis but past the end. Dim has no RectTransform, and its probes near
  // two opposite corners expect it to fill the screen.
  const std::vector<Case> cases = {
      {"diagonal line",
       WorldScene(R"({"name": "L", "components": [{"type": "LineRenderer",
           "positions": [[-4, -4, 0], [4, 4, 0]], "width": 0.4, "color": [0, 0, 1, 1]}]})"),
       {{270, 480, kBlue},
        {210, 540, kBlue},
        {330, 420, kBlue},
        {290, 480, kBlack},
        {270, 500, kBlack},
        {140, 610, kBlack}}},
      {"half-transparent dim over a white picture",
       WorldScene(R"({"name": "W", "scale": [18, 32, 1], "components": [
           {"type": "SpriteRenderer", "sprite": "white"}]}, {"name": "Canvas",
           "components": [{"type": "Canvas"}], "children": [{"name": "Dim", "components": [
             {"type": "Image", "color": [0, 0, 0, 0.5]}]}]})"),
       {{10, 10, 0x7F7F7F}, {530, 950, 0x7F7F7F}}},
      {"small half-transparent box",
       UiScene(Centred("B", 40, 40, R"({"type": "Image",
           "color": [1, 0, 0, 0.5]})")),
       {{270, 480, 0x800000}, {245, 480, kBlack}}},
      {"turned box",
       UiScene(Centred("B", 100, 100, R"({"type": "Image", "color": [0, 1, 0, 1]})",
                       R"(, "rotation": [0, 0, 45])")),
       {{270, 420, 0x00FF00}, {270, 535, 0x00FF00}, {222, 432, kBlack}, {318, 528, kBlack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteScene("f", c.scene);
    Draw("f");
    // In the turned box the corners point up and sideways, reaching about 71 pixels from the
    // middle, so (270, 420) is inside. The point (222, 432) would be inside an unturned box, but
    // lies about 68 from the middle towards a side that is only 50 away.
    for (const Probe& p : c.probes) {
      // Half of 255 is 127.5, so with a gap of 1 both 7F and 80 pass.
      EXPECT_LE(Gap(Rgb(p.x, p.y), p.rgb), 1)
          << fmt::format("at {},{}: {:06x}", p.x, p.y, Rgb(p.x, p.y));
    }
  }
}

TEST_F(FrameDrawing, AVeryLongTextRasterisesOnlyWhatShows) {
  UseFonts();
  std::string words;
  // Five characters 6000 times make a text of 30,000 characters.
  for (int i = 0; i < 6000; ++i) words += "fish ";
  struct Case {
    const char* name;
    bool wrap;
  };
  for (const Case c : {Case{"one line", false}, Case{"wrapped", true}}) {
    SCOPED_TRACE(c.name);
    WriteScene("t", UiScene(fmt::format(R"({{"name": "T", "components": [
        {{"type": "Text", "text": "{}", "fontSize": 40, "wrap": {}}}]}})",
                                        words, c.wrap)));
    OffscreenTarget& target = Draw("t");
    // Centred, the text covers the screen's middle: ink in each third of the row.
    for (int third = 0; third < 3; ++third) {
      // The lit pixels are counted separately in each 180-pixel third, so text drawn over only
      // part of the width would not pass.
      int lit = 0;
      for (int y = 460; y < 500; ++y) {
        for (int x = third * 180; x < third * 180 + 180; ++x) lit += (Rgb(x, y) & 0xFF) > 128;
      }
      EXPECT_GT(lit, 100) << "third " << third;
    }
    // Tens of thousands of pixels long, the text's raster stays about the screen's size.
    EXPECT_LE(target.renderer().texts()->bytes(), std::size_t{8} << 20);
  }
  // The same text is now rendered whole by the font service, without a scene to clip it. It must
  // still return a surface, with its width held to kMaxRenderSide.
  Log log;
  log.SetEcho(false);
  auto fonts = FontService::Create(log);
  SDL_Surface* whole = fonts->Render(words, TextStyle{});
  ASSERT_NE(whole, nullptr);
  EXPECT_LE(whole->w, FontService::kMaxRenderSide);
}

}  // namespace
}  // namespace gm::test
