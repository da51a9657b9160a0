/*
 * Checks how a rectangle is derived from its parent's rectangle, first by calling the layout
 * function on hand-made values, then through a loaded scene. The first test needs no engine: it
 * fills a parent rectangle and a RectTransform from a table and compares corners. The second loads
 * nested objects on an enlarged screen and asks a raycaster for their rectangles, so canvas scale,
 * nesting and object scale act together.
 */
#include "engine/ui/ui_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/render_fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"

namespace gm::test {
namespace {

struct AnchorCase {
  const char* name;
  // Position and size below are in canvas units, while the expected min and max are in screen
  // pixels.
  float unit;  // screen pixels per canvas unit
  Vec2 anchorMin, anchorMax, pivot, position, size;
  Vec2 scale;
  Vec2 min, max;
};

// In the top right row the anchor is (540, 960), the offset puts the pivot at (530, 950), and a
// 100 x 50 size reaches back to (430, 900). Where the anchors differ, sizeDelta is added to the
// span between them: 540 - 40 = 500 wide in the first row. Scaling by a half keeps the pivot
// corner and moves only the other one, to (480, 925).
TEST(UiLayout, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
  // clang-format off
  const std::vector<AnchorCase> cases = {
      // name                        unit anchorMin     anchorMax     pivot         position    size        scale         min           max
      {"stretch, inset",               1, {0, 0},       {1, 1},       {0.5f, 0.5f}, {0, 0},     {-40, -20}, {1, 1},       {20, 10},     {520, 950}},
      {"stretch, moved",               1, {0, 0},       {1, 1},       {0.5f, 0.5f}, {10, 5},    {-40, -20}, {1, 1},       {30, 15},     {530, 955}},
      {"top right corner",             1, {1, 1},       {1, 1},       {1, 1},       {-10, -10}, {100, 50},  {1, 1},       {430, 900},   {530, 950}},
      {"centre, pivot at lower left",  1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},       {0, 0},     {100, 50},  {1, 1},       {270, 480},   {370, 530}},
      {"bottom strip",                 1, {0, 0},       {1, 0},       {0.5f, 0},    {0, 20},    {0, 80},    {1, 1},       {0, 20},      {540, 100}},
      {"scaled about the pivot",       1, {1, 1},       {1, 1},       {1, 1},       {-10, -10}, {100, 50},  {0.5f, 0.5f}, {480, 925},   {530, 950}},
      {"canvas units of two pixels",   2, {1, 1},       {1, 1},       {1, 1},       {-10, -10}, {100, 50},  {1, 1},       {860, 1800},  {1060, 1900}},
  };
  // clang-format on
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    UiRect parent;
    // The parent grows with the unit, so at two pixels per unit it is 1080 x 1920, and offsets and
    // sizes double as well.
    parent.max = Vec2(540, 960) * c.unit;
    parent.unit = c.unit;
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    const UiRect r = LayoutChild(parent, &rt, c.scale);
    EXPECT_EQ(r.min, c.min);
    EXPECT_EQ(r.max, c.max);
  }
  // An object without a RectTransform takes its parent's rectangle. The corner away from the
  // origin shows that the parent's position is kept, not just its size.
  UiRect parent;
  parent.min = {10, 20};
  parent.max = {110, 220};
  const UiRect plain = LayoutChild(parent, nullptr, {1, 1});
  EXPECT_EQ(plain.min, parent.min);
  EXPECT_EQ(plain.max, parent.max);
}

class UiNesting : public RenderFixture {};

// Panel's 200 x 100 units become 400 x 200 pixels around the screen centre (540, 960). Inner loses
// 20 units, which is 40 pixels, on each axis.
TEST_F(UiNesting, ChildrenLayOutInTheirParentsRectangleOnAScaledCanvas) {
  WriteScene("ui", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "Panel", "components": [{"type": "RectTransform",
        "sizeDelta": [200, 100]}],
      "children": [{"name": "Inner", "scale": [0.5, 0.5, 1], "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "sizeDelta": [-20, -20]}]}]}]}]})");
  Start();
  // A screen twice the reference: canvas units are two pixels.
  engine().platform().screenSize = {1080, 1920};
  engine().LoadSceneNow("ui");
  UiRaycaster ui(engine());
  const std::optional<UiRect> panel = ui.RectOf(*engine().world().FindPath("Canvas/Panel"));
  const std::optional<UiRect> inner = ui.RectOf(*engine().world().FindPath("Canvas/Panel/Inner"));
  ASSERT_TRUE(panel && inner);
  EXPECT_EQ(panel->min, Vec2(340, 860));
  EXPECT_EQ(panel->max, Vec2(740, 1060));
  // 360 x 160 pixels inside the panel, then halved about its centre.
  EXPECT_EQ(inner->min, Vec2(450, 920));
  EXPECT_EQ(inner->max, Vec2(630, 1000));
  // Inner's own flag is untouched; an inactive parent is enough to leave it without a rectangle.
  // The same raycaster gives the new answer, so it must not hold on to the earlier one.
  engine().world().FindPath("Canvas/Panel")->SetActive(false);
  EXPECT_FALSE(ui.RectOf(*engine().world().FindPath("Canvas/Panel/Inner")));
}

}  // namespace
}  // namespace gm::test
