#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/render/nine_slice.h"
#include "engine/render_fixture.h"
#include "engine/ui/rect_transform.h"

namespace gm::test {
namespace {

// A 220 x 76 pill in a box twice as wide: the ends keep the picture's own pixels, the middle
// takes the rest, and each piece's crop lands exactly on its place.
TEST(NineSlice, PiecesKeepTheEndsAndStretchTheMiddle) {
  std::array<SlicePiece, 9> pieces;
  ASSERT_EQ(SlicePieces({220, 76}, {34, 0}, 1, 10, 5, 440, 76, pieces), 3);
  const std::array<float, 4> edges = {10, 44, 416, 450};
  for (int i = 0; i < 3; ++i) {
    const SlicePiece& p = pieces[static_cast<std::size_t>(i)];
    EXPECT_NEAR(p.x + p.crop.x * p.w, edges[static_cast<std::size_t>(i)], 1e-3f) << i;
    // Each piece may reach one pixel into the next.
    EXPECT_NEAR(p.x + (p.crop.x + p.crop.w) * p.w, edges[static_cast<std::size_t>(i) + 1],
                i < 2 ? 1.001f : 1e-3f)
        << i;
    EXPECT_NEAR(p.h, 76, 1e-3f);
  }
  EXPECT_NEAR(pieces[0].w, 220, 1) << "an end is drawn at the picture's own scale";
  EXPECT_NEAR(pieces[2].w, 220, 1e-3f);

  // Framed on all four sides: nine pieces. In a box narrower than two borders the borders
  // shrink to half the box each.
  ASSERT_EQ(SlicePieces({420, 300}, {34, 34}, 1, 0, 0, 500, 600, pieces), 9);
  ASSERT_EQ(SlicePieces({220, 76}, {34, 0}, 1, 0, 0, 40, 76, pieces), 2) << "no middle";
  EXPECT_NEAR(pieces[0].crop.w * pieces[0].w, 21, 1e-3f);
  EXPECT_NEAR(pieces[1].x + pieces[1].crop.x * pieces[1].w, 20, 1e-3f);
  // No border: one piece, the whole picture.
  ASSERT_EQ(SlicePieces({220, 76}, {0, 0}, 1, 0, 0, 300, 76, pieces), 1);
  EXPECT_TRUE(pieces[0].crop.whole());
}

class NineSliceDrawing : public RenderFixture {};

// A 100 x 40 picture, red at its left 20 pixels and green at its right 20, drawn into a
// 301 x 50 rectangle off the pixel grid: sliced, the ends keep their shape (25 wide at this
// height) with blue between and no gap; stretched, they triple.
TEST_F(NineSliceDrawing, ASlicedImageKeepsItsEnds) {
  WriteFile(dataDir() / "art" / "ends.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="40">
                 <rect width="100" height="40" fill="#0000ff"/>
                 <rect width="20" height="40" fill="#ff0000"/>
                 <rect x="80" width="20" height="40" fill="#00ff00"/></svg>)");
  struct Case {
    const char* slice;
    int end;
  };
  for (const Case c : {Case{"[20, 0]", 25}, Case{"[0, 0]", 60}}) {
    SCOPED_TRACE(c.slice);
    WriteScene("t", fmt::format(R"({{"objects": [{{"name": "Canvas",
        "components": [{{"type": "Canvas"}}], "children": [{{"name": "B", "components": [
          {{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [100.4, 400], "sizeDelta": [301, 50]}},
          {{"type": "Image", "sprite": "ends", "slice": {}}}]}}]}}]}})",
                                c.slice));
    Draw("t");
    const int row = 960 - 425;
    const Uint32 background = Rgb(50, row);
    int red = 0;
    int green = 0;
    int drawn = 0;
    for (int x = 100; x < 402; ++x) {
      const Uint32 p = Rgb(x, row);
      red += (p >> 16) > 0xC0 && (p & 0xFFFF) < 0x4040;
      green += ((p >> 8) & 0xFF) > 0xC0 && (p & 0xFF00FF) < 0x400040;
      drawn += p != background;
    }
    EXPECT_NEAR(red, c.end, 1);
    EXPECT_NEAR(green, c.end, 1);
    EXPECT_NEAR(drawn, 301, 1) << "no gap between the pieces";
    EXPECT_EQ(Rgb(250, row) & 0xFFFF00, 0u) << "blue between";
  }
}

// A framed panel that grows (a popup opening, a list getting longer) is cut from one raster of
// the picture at its borders' scale: no raster per size, and none larger than the picture.
TEST_F(NineSliceDrawing, APanelOfAnySizeIsCutFromOneRaster) {
  WriteFile(dataDir() / "art" / "frame.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
                 <rect width="100" height="100" fill="#ff0000"/>
                 <rect x="20" y="20" width="60" height="60" fill="#0000ff"/></svg>)");
  WriteScene("t", R"({"objects": [{"name": "Canvas",
      "components": [{"type": "Canvas"}], "children": [{"name": "B", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [50, 100], "sizeDelta": [200, 150]},
        {"type": "Image", "sprite": "frame", "slice": [20, 20], "sliceScale": 1}]}]}]})");
  OffscreenTarget& target = Draw("t");
  const TextureCache& cache = target.renderer().pictures();
  const auto made = cache.rasterised();
  auto* rect = engine().world().FindPath("Canvas/B")->GetComponent<RectTransform>();
  for (const float height : {300.0f, 700.0f, 420.0f}) {
    SCOPED_TRACE(height);
    rect->sizeDelta = {440, height};
    Frames(1);
    Redraw();
    EXPECT_EQ(cache.rasterised(), made);
    // The frame keeps its 20 pixels on every side, blue inside.
    const int top = 960 - 100 - static_cast<int>(height);
    EXPECT_EQ(Rgb(60, top + 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(Rgb(100, top + 30) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(Rgb(60, 960 - 100 - 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(Rgb(480, top + 30) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(Rgb(460, top + 30) & 0xFFFFFF, 0x0000FFu);
  }
  EXPECT_LE(cache.bytes(), std::size_t{100} * 100 * 4);
}

}  // namespace
}  // namespace gm::test
