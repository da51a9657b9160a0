#include <fmt/format.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace gm::test
