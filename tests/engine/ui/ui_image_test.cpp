#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace gm::test {
namespace {

// A canvas with one Image over screen x 100..300, y 400..500 (output rows 460..560).
std::string ImageScene(const std::string& image, const std::string& extra = "") {
  return fmt::format(R"({{"objects": [{{"name": "Canvas", "components": [{{"type": "Canvas"}}],
      "children": [{{"name": "I", "components": [
        {{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [100, 400], "sizeDelta": [200, 100]}},
        {{"type": "Image", {}}}{}]}}]}}]}})",
                     image, extra);
}

class ImageFill : public RenderFixture {};

TEST_F(ImageFill, FillAmountDrawsTheLeftPartOfTheImage) {
  WriteSvg("green", 20, 10, "#00ff00");
  struct Case {
    float fill;
    int filledTo;  // output x where the drawn part ends
  };
  const std::vector<Case> cases = {{0, 100},    {-0.3f, 100}, {0.25f, 150},
                                   {0.5f, 200}, {1, 300},     {1.7f, 300}};
  for (const char* look : {R"("color": [0, 1, 0, 1])", R"("sprite": "green")"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} fill {}", look, c.fill));
      WriteScene("fill", ImageScene(fmt::format(R"({}, "fillAmount": {})", look, c.fill)));
      Draw("fill");
      for (int x : {103, 147, 153, 197, 203, 297, 303}) {
        EXPECT_EQ(Rgb(x, 510), x < c.filledTo ? 0x00FF00u : 0u) << "x " << x;
      }
      EXPECT_EQ(Rgb(150, 455), 0u);
      EXPECT_EQ(Rgb(150, 565), 0u);
    }
  }
}

TEST_F(ImageFill, AHalfTurnAboutYMirrorsTheImage) {
  WriteSvg("green", 20, 10, "#00ff00");
  const std::string half = R"("fillAmount": 0.25, "sprite": "green")";
  WriteScene("plain", ImageScene(half));
  Draw("plain");
  EXPECT_EQ(Rgb(110, 510), 0x00FF00u);
  EXPECT_EQ(Rgb(290, 510), 0u);
  // The turned copy sits on the object; scene data turns it with "rotation".
  std::string turned = ImageScene(half);
  turned.replace(turned.find(R"("name": "I",)"), 12, R"("name": "I", "rotation": [0, 180, 0],)");
  WriteScene("turned", turned);
  Draw("turned");
  EXPECT_EQ(Rgb(110, 510), 0u);
  EXPECT_EQ(Rgb(290, 510), 0x00FF00u);
}

class ButtonLook : public RenderFixture {};

TEST_F(ButtonLook, TheButtonTintsItsImageAndShrinksWhilePressed) {
  WriteScene("b", ImageScene(R"("color": [0, 1, 0, 1])", R"(, {"type": "Button"})"));
  Draw("b");
  auto* button = engine().world().FindPath("Canvas/I")->GetComponent<Button>();
  EXPECT_EQ(Rgb(200, 510), 0x00FF00u);
  EXPECT_EQ(Rgb(102, 462), 0x00FF00u);

  button->SetPressed(true);
  Redraw();
  EXPECT_EQ(Rgb(200, 510), 0x00C700u);  // green times the pressed grey 0.78
  EXPECT_EQ(Rgb(102, 462), 0u);         // shrunk towards its pivot, the lower left corner

  button->SetPressed(false);
  button->interactable = false;
  Redraw();
  // 0.6 grey at 0.7 alpha over black: green 107, give or take the blender's rounding.
  EXPECT_EQ(Rgb(200, 510) & 0xFF00FF, 0u);
  EXPECT_NEAR(static_cast<int>(Rgb(200, 510) >> 8), 107, 1);
}

}  // namespace
}  // namespace gm::test
