/*
 * Checks how keys and controller buttons move the UI focus, confirm and go back, and how keys,
 * sticks and the d-pad add up to a steer value. The tests send JSON requests to a Driver over one
 * menu scene; Press also runs the frame in which the UI reacts, while Ask alone reads or changes
 * state at once. Listeners append button names to clicks, so a test can tell a moved focus from a
 * pressed button.
 */
#include "engine/ui/ui_focus.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/driver/driver.h"
#include "engine/ui/button.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

using nlohmann::json;

// A button at screen x0..x0+w, y0..y0+h (origin bottom left), with more components after.
std::string Button(const std::string& name, int x0, int y0, const std::string& more = "",
                   const std::string& children = "") {
  // Every button is 120 by 60. Extra components must start with a comma, as they follow the Button
  // inside its array; children are given without brackets, and the key is left out when there are
  // none.
  return fmt::format(R"({{"name": "{}", "components": [{{"type": "RectTransform",
      "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [{}, {}],
      "sizeDelta": [120, 60]}}, {{"type": "Image"}}, {{"type": "Button"}}{}]{}}})",
                     name, x0, y0, more,
                     children.empty() ? "" : ", \"children\": [" + children + "]");
}

// A menu: a title button, a row of three, the default "Play" below them, and a popup (hidden)
// that covers it all with its one button. Back on the menu presses "Rank"; on the popup, "Ok".
class KeysAndPads : public EngineFixture {
 protected:
  void SetUp() override {
    // Anchors from (0, 0) to (1, 1) stretch the popup over its parent, and its Image covers the
    // menu. Its BackButton calls Click on Ok, so going back shows up in clicks like a press.
    const std::string popup = R"({"name": "Popup", "active": false, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
        {"type": "Image"},
        {"type": "BackButton", "onBack": [{"object": "Canvas/Popup/Ok", "component": "Button",
                                           "method": "Click"}]}],
        "children": [)" + Button("Ok", 200, 500) +
                              "]}";
    // The list is not in reading order, so the order the focus walks in has to come from the
    // positions. The popup is last so that it lies on top.
    const std::vector<std::string> elements = {
        Button("Play", 200, 100, R"(, {"type": "DefaultButton"})"),
        Button("Shop", 200, 400),
        Button("Map", 20, 405),  // a little off the row's line: still in it
        Button("Rank", 380, 400),
        Button("Title", 200, 800),
        popup,
    };
    std::string children;
    for (const std::string& e : elements) children += (children.empty() ? "" : ",") + e;
    WriteScene("menu", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "BackButton", "onBack": [{"object": "Canvas/Rank", "component": "Button",
                                           "method": "Click"}]}],
        "children": [)" + children +
                           "]}]}");
    Start();
    engine().LoadSceneNow("menu");
    driver_ = std::make_unique<Driver>(engine());
    for (const char* name : {"Play", "Shop", "Map", "Rank", "Title", "Popup/Ok"}) {
      Find(name).AddListener([this, name] { clicks.push_back(name); });
    }
  }

  // Also finds buttons under an inactive parent: SetUp hooks Popup/Ok while the popup is still
  // hidden. The name must exist and have a Button, as neither lookup is checked.
  gm::Button& Find(const std::string& name) {
    return *engine().world().FindPath("Canvas/" + name)->GetComponent<gm::Button>();
  }
  // For requests that should succeed; a refused one fails the test here and prints the reply.
  json Ask(json request) {
    json reply = driver_->Handle(request);
    EXPECT_EQ(reply["ok"], true) << reply.dump();
    return reply;
  }
  // A key or controller button pressed, and the frame that sees it.
  void Press(const char* op, const char* what, bool shift = false) {
    // The name travels under "key" for keys but under "button" for the pad. No "down" is sent, so
    // the request is a whole press and release.
    json request = {{"op", op}, {std::string(op) == "key" ? "key" : "button", what}};
    if (shift) request["shift"] = true;
    Ask(request);
    Frames(1);
  }
  json Focus() { return Ask({{"op", "focus"}}); }

  std::unique_ptr<Driver> driver_;
  std::vector<std::string> clicks;
};

TEST_F(KeysAndPads, TheFocusStartsOnTheDefaultAndWalksInReadingOrder) {
  // Title at y 800 comes first, then the row near y 400 from left to right (x 20, 200, 380), then
  // Play at y 100. Popup/Ok is missing because its popup is inactive.
  EXPECT_EQ(Focus()["reachable"],
            json({"Canvas/Title", "Canvas/Map", "Canvas/Shop", "Canvas/Rank", "Canvas/Play"}));
  EXPECT_EQ(Focus()["shown"], false);
  // The first Tab reveals the focus on the default and does not move it on.
  Press("key", "Tab");
  EXPECT_EQ(Focus()["button"], "Canvas/Play");
  EXPECT_EQ(Focus()["shown"], true);
  EXPECT_TRUE(Find("Play").isFocused());
  EXPECT_EQ(Find("Play").currentTint(), Find("Play").focusedColor);
  // Up and Down step through the same order as Tab instead of going to the nearest button: Down
  // from Title lands on Map at x 20, though Shop lies straight below, and the next one moves
  // sideways to Shop.
  const std::vector<std::pair<std::pair<const char*, const char*>, const char*>> steps = {
      {{"key", "Tab"}, "Canvas/Title"},  // on from the last: round to the first
      {{"key", "Down"}, "Canvas/Map"},  {{"pad", "dpdown"}, "Canvas/Shop"},
      {{"key", "Up"}, "Canvas/Map"},    {{"pad", "dpup"}, "Canvas/Title"},
  };
  for (const auto& [press, expected] : steps) {
    Press(press.first, press.second);
    EXPECT_EQ(Focus()["button"], expected) << press.second;
  }
  Press("key", "Tab", true);
  EXPECT_EQ(Focus()["button"], "Canvas/Play") << "Shift+Tab goes back, round to the last";
  EXPECT_FALSE(Find("Title").isFocused());
  EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(KeysAndPads, ConfirmPressesTheFocusedButtonOrElseTheDefault) {
  // A confirm without a visible focus clicks the default straight away and leaves the focus
  // hidden.
  Press("key", "space");
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"}) << "no focus shown: the default";
  EXPECT_FALSE(Focus()["shown"]);
  // The first Down only shows the focus on Play; the second wraps round from there, as Play is
  // last in the order.
  Press("key", "Down");
  Press("key", "Down");  // Play, then Title
  Press("key", "Return");
  Press("pad", "a");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Title", "Title"}));
  // A touch hides the focus: the next confirm is the default's again.
  engine().input().Feed(0, TouchPhase::kBegan, {10, 10});
  // The touch at (10, 10) is on no button, so it adds no click of its own.
  Frames(1);
  EXPECT_FALSE(Focus()["shown"]);
  EXPECT_FALSE(Find("Title").isFocused());
  Press("key", "Return");
  EXPECT_EQ(clicks.back(), "Play");
}

TEST_F(KeysAndPads, APopupTakesTheFocusAndTheBackKeys) {
  Press("key", "Escape");
  EXPECT_EQ(clicks, std::vector<std::string>{"Rank"}) << "the screen's back";
  // Shows the focus on Play first, so that the popup has a focused button to cover.
  Press("key", "Tab");
  engine().world().FindPath("Canvas/Popup")->SetActive(true);
  // The focus follows a change in what is reachable when a frame runs, so one must pass before
  // asking.
  Frames(1);
  EXPECT_EQ(Focus()["reachable"], json({"Canvas/Popup/Ok"})) << "the menu lies under it";
  EXPECT_EQ(Focus()["button"], "Canvas/Popup/Ok") << "the focus left the covered button";
  EXPECT_FALSE(Find("Play").isFocused());
  Press("pad", "b");
  EXPECT_EQ(clicks.back(), "Popup/Ok") << "the popup's back, not the screen's";
  // The popup has no default: a confirm lands on the focused button.
  Press("key", "space");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Rank", "Popup/Ok", "Popup/Ok"}));

  // Closed again, with the focus on it: the focus returns to the screen's default.
  engine().world().FindPath("Canvas/Popup")->SetActive(false);
  Frames(1);
  // Title is first in the order, yet the focus goes to Play, since the default takes precedence.
  EXPECT_EQ(Focus()["button"], "Canvas/Play");
  EXPECT_TRUE(Focus()["shown"]);
}

TEST_F(KeysAndPads, WithoutADefaultAConfirmFirstShowsWhereTheNextLands) {
  // Takes the scene's one DefaultButton out of play.
  engine().world().FindPath("Canvas/Play")->SetActive(false);
  Frames(1);
  Press("key", "Return");
  EXPECT_TRUE(clicks.empty());
  // With no default, the first confirm shows the focus on the first reachable button and clicks
  // nothing; the second one clicks it.
  EXPECT_EQ(Focus()["button"], "Canvas/Title");
  Press("key", "Return");
  EXPECT_EQ(clicks, std::vector<std::string>{"Title"});
}

// Every steering device adds up, and a stick near its middle counts as let go.
TEST_F(KeysAndPads, KeysAndSticksSteer) {
  // The steps build on each other, since held inputs stay held. Left gives -1, D added gives 0,
  // letting go of Left gives 1, the stick at -1 brings it back to 0, and letting go of D leaves
  // -1. A stick at 0.2 counts as 0, and 0.625 steers 0.5, so the reading is not passed on as it
  // is.
  const struct {
    json request;
    float steer;
  } steps[] = {
      {{{"op", "key"}, {"key", "Left"}, {"down", true}}, -1},
      {{{"op", "key"}, {"key", "D"}, {"down", true}}, 0},
      {{{"op", "key"}, {"key", "Left"}, {"down", false}}, 1},
      {{{"op", "pad"}, {"axis", "leftx"}, {"value", -1}}, 0},
      {{{"op", "key"}, {"key", "D"}, {"down", false}}, -1},
      {{{"op", "pad"}, {"axis", "leftx"}, {"value", 0.2}}, 0},
      {{{"op", "pad"}, {"axis", "leftx"}, {"value", 0.625}}, 0.5f},
      {{{"op", "pad"}, {"axis", "leftx"}, {"value", 0}}, 0},
      {{{"op", "pad"}, {"button", "dpleft"}, {"down", true}}, -1},
      {{{"op", "pad"}, {"button", "dpleft"}, {"down", false}}, 0},
      {{{"op", "key"}, {"key", "A"}}, 0},  // a press comes and goes
  };
  for (const auto& s : steps) {
    // No frame runs between the steps: the steer value has changed by the time the request is
    // answered.
    EXPECT_FLOAT_EQ(Ask(s.request)["steer"].get<float>(), s.steer) << s.request.dump();
    EXPECT_FLOAT_EQ(engine().input().steer(), s.steer);
  }
  // Gives the UI a frame to act on the inputs before checking that no button was clicked.
  Frames(1);
  EXPECT_TRUE(clicks.empty()) << "steering presses nothing";
}

TEST_F(KeysAndPads, TheDriverNamesWhatItDoesNotKnow) {
  // Covers unknown names as well as missing or mistyped fields; a "down" of 1 is refused, not read
  // as true.
  const struct {
    json request;
    std::string error;
  } cases[] = {
      {{{"op", "key"}, {"key", "Hyperdrive"}}, "no key named \"Hyperdrive\""},
      {{{"op", "key"}}, "\"key\" needs a text"},
      {{{"op", "key"}, {"key", "Left"}, {"down", 1}}, "\"down\" must be true or false"},
      {{{"op", "pad"}, {"button", "z"}}, "no controller button named \"z\""},
      {{{"op", "pad"}, {"axis", "lefty2"}, {"value", 1}}, "no controller axis named \"lefty2\""},
      {{{"op", "pad"}, {"axis", "leftx"}}, "\"value\" needs a number from -1 to 1"},
  };
  for (const auto& c : cases) {
    // Calls the driver directly, because Ask would fail the test on a refused request.
    const json reply = driver_->Handle(c.request);
    EXPECT_EQ(reply["ok"], false) << c.request.dump();
    // The empty default turns a reply without an error text into a failed comparison instead of an
    // exception.
    EXPECT_EQ(reply.value("error", ""), c.error) << c.request.dump();
  }
}

}  // namespace
}  // namespace gm::test
