#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render_fixture.h"

namespace gm::test {
namespace {

class TextDrawing : public RenderFixture {
 protected:
  // Lit pixels of a white text in the output columns x0..x1 and rows y0..y1.
  int LitIn(int x0, int x1, int y0, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) lit += (Rgb(x, y) & 0xFF) > 128;
    }
    return lit;
  }
};

// The text's rectangle is the screen's middle band: output x 0..540, rows 380..580.
TEST_F(TextDrawing, AlignmentPlacesTheTextInItsRectangle) {
  struct Case {
    const char* alignment;
    int column;  // 0 left, 1 centre, 2 right third of the band
    int row;     // 0 upper, 1 middle, 2 lower third
  };
  const std::vector<Case> cases = {
      {"UpperLeft", 0, 0}, {"MiddleCenter", 1, 1}, {"LowerRight", 2, 2}, {"MiddleRight", 2, 1}};
  UseFonts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    WriteScene("t", fmt::format(R"({{"objects": [{{"name": "Canvas",
        "components": [{{"type": "Canvas"}}], "children": [{{"name": "T", "components": [
          {{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5],
            "sizeDelta": [0, 200]}},
          {{"type": "Text", "text": "Câu cá", "fontSize": 40, "alignment": "{}"}}]}}]}}]}})",
                                c.alignment));
    Draw("t");
    for (int col = 0; col < 3; ++col) {
      for (int row = 0; row < 3; ++row) {
        const int lit = LitIn(col * 180, col * 180 + 180, 380 + row * 67, 380 + row * 67 + 66);
        if (col == c.column && row == c.row) {
          EXPECT_GT(lit, 100) << "column " << col << " row " << row;
        } else {
          EXPECT_EQ(lit, 0) << "column " << col << " row " << row;
        }
      }
    }
  }
}

// An outline rings the letters in its colour, a few pixels wide, and only where letters are.
TEST_F(TextDrawing, AnOutlineRingsTheLettersInItsColour) {
  UseFonts();
  struct Case {
    float width;
    bool ringed;
  };
  for (const Case c : {Case{0, false}, Case{3, true}}) {
    SCOPED_TRACE(c.width);
    WriteScene("t", fmt::format(R"({{"objects": [{{"name": "Canvas",
        "components": [{{"type": "Canvas"}}], "children": [{{"name": "T", "components": [
          {{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5],
            "sizeDelta": [0, 200]}},
          {{"type": "Text", "text": "I", "fontSize": 60, "outlineWidth": {},
            "outlineColor": [1, 0, 0, 1]}}]}}]}}]}})",
                                c.width));
    Draw("t");
    int red = 0;
    int strayRed = 0;
    for (int y = 0; y < 960; ++y) {
      for (int x = 0; x < 540; ++x) {
        const std::uint32_t p = Rgb(x, y);
        const bool isRed = ((p >> 16) & 0xFF) > 128 && (p & 0xFF) < 64;
        if (!isRed) continue;
        ++red;
        // The letter stands in the middle of the screen; its ring stays within a few pixels.
        if (std::abs(x - 270) > 30 || std::abs(y - 480) > 50) ++strayRed;
      }
    }
    EXPECT_EQ(red > 40, c.ringed) << red << " red pixels";
    EXPECT_EQ(strayRed, 0);
  }
}

}  // namespace
}  // namespace gm::test
