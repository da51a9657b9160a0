/*
 * Checks which button a tap, a held press or a driver click reaches when UI elements overlap.
 * SetUp builds one scene as JSON text, loads it and gives four buttons a listener that appends the
 * button's name to clicks, the record the tests compare. Touches are fed to the engine's input and
 * followed by a frame, while driver requests go through Driver::Handle and are answered at once as
 * JSON.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/driver/driver.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_input_router.h"
#include "engine/ui/ui_raycast.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

// An element at screen x0..x0+w, y0..y0+h (origin bottom left).
std::string Element(const std::string& name, int x0, int y0, int w, int h, const std::string& parts,
                    bool active = true) {
  // Doubled braces come out as single ones in the JSON. With anchors and pivot at zero,
  // anchoredPosition is the lower left corner itself. The parts are pasted straight after the
  // RectTransform, so they must start with a comma.
  return fmt::format(R"({{"name": "{}", "active": {}, "components": [{{"type": "RectTransform",
      "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [{}, {}],
      "sizeDelta": [{}, {}]}}{}]}})",
                     name, active, x0, y0, w, h, parts);
}

const char* const kButton = R"(, {"type": "Image"}, {"type": "Button"})";

// "Under" spans the bottom of the screen; the others lie on top of it.
class ButtonRouting : public EngineFixture {
 protected:
  void SetUp() override {
    // List order is stacking order: Under comes first so that the rest cover it. Lid spans x
    // 250..290, y 130..170, clear of the points the tap tests use.
    const std::vector<std::string> elements = {
        Element("Under", 0, 0, 540, 300, kButton),
        Element("Top", 20, 20, 100, 100, kButton),
        Element("Hidden", 140, 20, 100, 100, kButton, false),
        Element("Off", 260, 20, 100, 100, R"(, {"type": "Image"},
            {"type": "Button", "interactable": false})"),
        Element("Panel", 380, 20, 100, 100, R"(, {"type": "Image"})"),
        Element("Glass", 380, 140, 100, 100, R"(, {"type": "Image", "raycastTarget": false})"),
        Element("Lid", 250, 130, 40, 40, R"(, {"type": "Image"})"),
    };
    std::string children;
    // The comma goes before an element, and not before the first, because JSON allows no trailing
    // comma.
    for (const std::string& e : elements) children += (children.empty() ? "" : ",") + e;
    WriteScene("ui", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [)" + children +
                         "]}]}");
    Start();
    engine().LoadSceneNow("ui");
    for (const char* name : {"Under", "Top", "Hidden", "Off"}) {
      // The lambda keeps a copy of the pointer; the names are string literals, so it stays valid
      // after the loop.
      Button(name).AddListener([this, name] { clicks.push_back(name); });
    }
  }

  // Both lookups are dereferenced unchecked, so the name must be an object under Canvas that has a
  // Button. The type is written gm::Button because this method hides the class name.
  gm::Button& Button(const std::string& name) {
    return *engine().world().FindPath("Canvas/" + name)->GetComponent<gm::Button>();
  }
  // Each phase gets a frame of its own, so a press is seen before its release.
  void Touch(TouchPhase phase, Vec2 at) {
    engine().input().Feed(0, phase, at);
    Frames(1);
  }
  void Tap(Vec2 at) {
    Touch(TouchPhase::kBegan, at);
    Touch(TouchPhase::kEnded, at);
  }

  std::vector<std::string> clicks;

 private:
};

TEST_F(ButtonRouting, ATapClicksOnlyTheTopmostActiveInteractableButtonUnderIt) {
  struct Case {
    const char* where;
    Vec2 at;
    std::vector<std::string> clicked;
  };
  // Under spans 540 by 300, so the first six points lie inside it too. (190, 70) falls in Hidden,
  // which is inactive and lets the tap through to Under; (310, 70) falls in Off, which still
  // blocks it although it cannot be clicked.
  const std::vector<Case> cases = {
      {"on a button over another", {70, 70}, {"Top"}},
      {"on the lower button alone", {200, 250}, {"Under"}},
      {"where an inactive button would be", {190, 70}, {"Under"}},
      {"on a button that cannot be clicked", {310, 70}, {}},
      {"on an image covering the button", {430, 70}, {}},
      {"on an image that lets taps through", {430, 190}, {"Under"}},
      {"above every button", {270, 600}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    clicks.clear();
    Tap(c.at);
    EXPECT_EQ(clicks, c.clicked);
  }
}

TEST_F(ButtonRouting, APressShowsWhileTheFingerStaysAndClicksOnlyWhereItBegan) {
  Touch(TouchPhase::kBegan, {70, 70});
  EXPECT_TRUE(Button("Top").isPressed());
  Touch(TouchPhase::kMoved, {200, 250});  // off the button, onto the one below
  EXPECT_FALSE(Button("Top").isPressed());
  EXPECT_FALSE(Button("Under").isPressed());
  // Another point inside Top than the one first touched: the press shows again anywhere on the
  // button.
  Touch(TouchPhase::kMoved, {60, 60});
  EXPECT_TRUE(Button("Top").isPressed());
  // Released over Under, the touch clicks neither button: it is off Top, and it did not begin on
  // Under.
  Touch(TouchPhase::kMoved, {200, 250});
  Touch(TouchPhase::kEnded, {200, 250});
  EXPECT_TRUE(clicks.empty());

  // Began outside every button: ending on one is no click either.
  Touch(TouchPhase::kBegan, {270, 600});
  Touch(TouchPhase::kEnded, {70, 70});
  EXPECT_TRUE(clicks.empty());

  // A pressed button that goes away forgets its press.
  Touch(TouchPhase::kBegan, {70, 70});
  Button("Top").gameObject().SetActive(false);
  // No frame has run since SetActive(false), so the deactivation itself has to drop the press.
  EXPECT_FALSE(Button("Top").isPressed());
  // Active again before the finger lifts, so a press that had survived would end as a click here.
  Button("Top").gameObject().SetActive(true);
  Touch(TouchPhase::kEnded, {70, 70});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonRouting, TheDriverClicksOnlyWhereATapWould) {
  Driver driver(engine());
  struct Case {
    const char* button;
    bool clicked;
  };
  // Under's centre (270, 150) is under Lid.
  const std::vector<Case> cases = {
      {"Top", true}, {"Under", false}, {"Hidden", false}, {"Off", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const Json reply =
        driver.Handle({{"op", "click"}, {"object", std::string("Canvas/") + c.button}});
    EXPECT_EQ(reply["clicked"], c.clicked) << reply.dump();
  }
  // One entry for the whole loop: the refused clicks ran no listener either.
  EXPECT_EQ(clicks, std::vector<std::string>{"Top"});
  engine().world().FindPath("Canvas/Lid")->SetActive(false);
  EXPECT_EQ(driver.Handle({{"op", "click"}, {"object", "Canvas/Under"}})["clicked"], true);
}

// A test that plays by touch (the web page's) asks where a button is and touches there.
TEST_F(ButtonRouting, TheDriverTellsWhereAnElementIsDrawn) {
  Driver driver(engine());
  const Json top = driver.Handle({{"op", "rect"}, {"object", "Canvas/Top"}});
  ASSERT_EQ(top["ok"], true) << top.dump();
  // Top starts at (20, 20) and is 100 wide and high, so its far corner is (120, 120).
  EXPECT_EQ(top["min"], Json::array({20, 20}));
  EXPECT_EQ(top["max"], Json::array({120, 120}));
  // Touching the reported centre shows that the driver's answer and the touch input share one
  // coordinate system.
  Tap({top["center"][0].get<float>(), top["center"][1].get<float>()});
  EXPECT_EQ(clicks, std::vector<std::string>{"Top"});
  const Json hidden = driver.Handle({{"op", "rect"}, {"object", "Canvas/Hidden"}});
  EXPECT_EQ(hidden["ok"], false);
  EXPECT_NE(hidden["error"].get<std::string>().find("not shown"), std::string::npos);
}

}  // namespace
}  // namespace gm::test
