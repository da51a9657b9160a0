/*
 * Checks the opening age question with small scenes written by the test: it waits for a tap, leads
 * to the scene named by the tapped button, and is skipped on a later launch once an answer is
 * saved. The fixture writes the scene files, each test starts the engine and loads the gate, and
 * the saved key is the state that links one launch to the next.
 */
#include <gtest/gtest.h>

#include "game/core/MyConstant.h"
#include "game/menus/front_fixture.h"

namespace gm::test {
namespace {

// The first scene: two answers, each naming where it leads.
class AgeGate : public FrontFixture {
 protected:
  void SetUp() override {
    WriteScene("gate", R"({"objects": [
      {"name": "Gate", "components": [{"type": "MenuAskAge"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Older", "components": [{"type": "RectTransform", "anchoredPosition": [0, 100]},
          {"type": "Button", "onClick": [{"object": "Gate", "component": "MenuAskAge",
                                          "method": "OpenScene", "args": ["CBeginScene"]}]}]},
        {"name": "Younger", "components": [{"type": "RectTransform", "anchoredPosition": [0, -100]},
          {"type": "Button", "onClick": [{"object": "Gate", "component": "MenuAskAge",
                                          "method": "OpenScene", "args": ["kids"]}]}]}]}]})");
    // The two targets need no menu of their own, since the tests look only at the name of the
    // scene they end in.
    WriteScene("CBeginScene", R"({"objects": [{"name": "MainMenu"}]})");
    WriteScene("kids", R"({"objects": [{"name": "Kids"}]})");
  }
};

TEST_F(AgeGate, AsksUntilAnsweredThenNeverAgain) {
  Start().LoadSceneNow("gate");
  Frames(600);
  EXPECT_EQ(engine().sceneName(), "gate") << "the question waits for an answer";
  EXPECT_FALSE(store().Has(MyConstant::keyFirstTimeAskAge));
  ASSERT_TRUE(Tap("Canvas/Younger"));
  EXPECT_EQ(engine().sceneName(), "kids") << "the answer's own scene";
  EXPECT_EQ(store().GetInt(MyConstant::keyFirstTimeAskAge), 1);

  // The next launch: straight on to the main menu, whatever the stored value.
  store().SetInt(MyConstant::keyFirstTimeAskAge, 0);
  Start().LoadSceneNow("gate");
  Frames(1);
  EXPECT_EQ(engine().sceneName(), "CBeginScene");
}

// A stored 0 still counts as answered, so DeleteAll() has to remove the key itself; the 1 written
// first gives it something to remove.
TEST_F(AgeGate, ClearingTheSaveAsksAgain) {
  Start();
  store().SetInt(MyConstant::keyFirstTimeAskAge, 1);
  store().DeleteAll();
  engine().LoadSceneNow("gate");
  Frames(2);
  EXPECT_EQ(engine().sceneName(), "gate");
}

}  // namespace
}  // namespace gm::test
