/*
 * Checks how the camera is chosen, how it converts between world, viewport and screen points, and
 * when a sprite counts as visible. Load writes a scene with three candidates, starts the engine
 * and returns the main camera. A separate test needs no engine: it fits the logical screen into
 * outputs of other shapes and converts points both ways.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/viewport.h"
#include "engine/render_fixture.h"

namespace gm::test {
namespace {

void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// The camera at (3, -5) sees 18 x 32 units: x -6..12, y -21..11.
class CameraTest : public RenderFixture {
 protected:
  // Decoy has the tag but no camera, and Side has a camera but no tag, so Eye alone meets both
  // conditions. Text in `extra` follows another object in the list and must begin with a comma.
  Camera& Load(const std::string& extra = "") {
    WriteSvg("mark", 60, 30, "#ffffff");
    WriteScene("cam", R"({"objects": [
        {"name": "Decoy", "tag": "MainCamera"},
        {"name": "Side", "position": [100, 100, 0], "components": [{"type": "Camera"}]},
        {"name": "Eye", "tag": "MainCamera", "position": [3, -5, -10],
         "components": [{"type": "Camera", "orthographicSize": 16}]})" +
                          extra + "]}");
    Start();
    engine().LoadSceneNow("cam");
    Camera* main = Camera::Main(engine().world());
    EXPECT_NE(main, nullptr);
    return *main;
  }
};

TEST_F(CameraTest, MainIsTheFirstTaggedObjectThatHasACamera) {
  Camera& main = Load();
  EXPECT_EQ(main.gameObject().name(), "Eye");
  // An inactive object is passed over, and Side does not step in for it.
  main.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(engine().world()), nullptr);
}

TEST_F(CameraTest, WorldScreenAndViewportPointsAgree) {
  Camera& cam = Load();
  // The third number is the distance from the camera, which stands at z = -10: a point at z = 2 is
  // 12 away.
  ExpectNear(cam.WorldToViewportPoint({3, -5, 0}), {0.5f, 0.5f, 10});
  ExpectNear(cam.WorldToViewportPoint({12, 11, 0}), {1, 1, 10});
  ExpectNear(cam.WorldToViewportPoint({-6, -21, 2}), {0, 0, 12});
  ExpectNear(cam.WorldToScreenPoint({12, 11, 0}), {540, 960, 10});
  // A quarter of 18 units from -6 is -1.5, and three quarters of 32 from -21 is 3.
  ExpectNear(cam.ViewportToWorldPoint({0.25f, 0.75f, 10}), {-1.5f, 3, 0});
  for (const Vec3 screen : {Vec3(0, 0, 10), Vec3(540, 960, 0), Vec3(123.5f, 777, 4)}) {
    ExpectNear(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(screen)), screen);
  }
  // Game code works in the logical screen whatever the window.
  engine().platform().screenSize = {1080, 1920};
  // The same corner moves from 540 x 960 to 1080 x 1920, as each unit now takes 60 pixels where it
  // took 30.
  ExpectNear(cam.WorldToScreenPoint({12, 11, 0}), {1080, 1920, 10});
}

TEST_F(CameraTest, ASpriteIsVisibleWhileAnyOfItOverlapsTheView) {
  // "mark" is 2 x 1 units around its position.
  struct Case {
    Vec3 position;
    bool visible;
  };
  // The sprite reaches 1 unit to each side and 0.5 up and down. At x = 12.9 it starts at 11.9,
  // inside the right edge at 12; at 13.1 it starts at 12.1, outside. In the same way y = 11.4
  // still touches the top edge at 11, and 11.6 does not.
  const std::vector<Case> cases = {
      {{3, -5, 0}, true},        {{12.9f, -5, 0}, true},  {{13.1f, -5, 0}, false},
      {{-6.9f, 11.4f, 0}, true}, {{3, -21.6f, 0}, false}, {{3, 11.6f, 0}, false},
  };
  Load(R"(, {"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "mark"}]})");
  auto* sprite = engine().world().Find("S")->GetComponent<SpriteRenderer>();
  for (const Case& c : cases) {
    sprite->transform().SetPosition(c.position);
    EXPECT_EQ(sprite->isVisible(), c.visible) << c.position.x << "," << c.position.y;
  }
  sprite->transform().SetPosition({3, -5, 0});
  sprite->gameObject().SetActive(false);
  EXPECT_FALSE(sprite->isVisible());
}

TEST(ViewportFit, LetterboxesTheScreenCentredInAnyOutput) {
  struct Case {
    Vec2 output;
    Vec2 origin;
    float scale;
  };
  // The smaller of the two ratios is the scale, and the space left over is halved. An output of
  // 1080 x 960 gives ratios 2 and 1, so the scale is 1 and the spare 540 pixels leave 270 on each
  // side.
  const std::vector<Case> cases = {
      {{540, 960}, {0, 0}, 1},   {{1080, 960}, {270, 0}, 1},      {{540, 1200}, {0, 120}, 1},
      {{1620, 2880}, {0, 0}, 3}, {{720, 1280}, {0, 0}, 4.0f / 3},
  };
  for (const Case& c : cases) {
    const Viewport v = Viewport::Fit(c.output, {540, 960});
    EXPECT_EQ(v.origin, c.origin) << c.output.x << "x" << c.output.y;
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    // The screen's bottom left is the viewport's lower left corner, and back.
    EXPECT_EQ(v.ToOutput({0, 0}), Vec2(v.origin.x, v.origin.y + v.size.y));
    // Screen y runs upwards and output y downwards. In the 540 x 1200 output, screen (0, 0) lands
    // at (0, 1080), which is the 120 pixel bar plus the 960 of the screen.
    const Vec2 p(123, 456);
    EXPECT_NEAR(v.ToScreen(v.ToOutput(p)).x, p.x, 1e-3f);
    EXPECT_NEAR(v.ToScreen(v.ToOutput(p)).y, p.y, 1e-3f);
  }
}

}  // namespace
}  // namespace gm::test
