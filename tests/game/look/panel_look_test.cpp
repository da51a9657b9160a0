#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/levels/GamePlayScript.h"
#include "game/look/TipLook.h"
#include "game/look/look_play_scene.h"
#include "game/menus/play/CMenuPlayScript.h"

namespace gm::test {
namespace {

class PanelLook : public LookPlayScene {};

// Short of coins, an upgrade card greys its words with its frame; with enough, both are bright.
TEST_F(PanelLook, AGreyedCardGreysItsWords) {
  Open(1);
  StartLevel();
  const Text* value = At("Canvas/BgWin/btHockSize/Value").GetComponent<Text>();
  auto* menu = At("Menu").GetComponent<CMenuPlayScript>();
  engine().store().SetInt(MyConstant::keyCoin, 1'000'000);
  menu->ShowWin();
  Frames(1, kStep);
  const Color bright = value->color;
  struct Case {
    int coins;
    bool grey;
  };
  for (const Case c : {Case{0, true}, Case{1'000'000, false}}) {
    SCOPED_TRACE(c.coins);
    engine().store().SetInt(MyConstant::keyCoin, c.coins);
    menu->ShowWin();
    Frames(1, kStep);
    if (c.grey) {
      EXPECT_LT(value->color.r + value->color.g + value->color.b,
                0.8f * (bright.r + bright.g + bright.b));
    } else {
      EXPECT_EQ(value->color.b, bright.b);
    }
  }
}

// Before the level starts, the panel says its goal and time; the "nothing to unlock" note
// shows only while no fish card does.
TEST_F(PanelLook, TheStartPanelStatesTheGoalAndTime) {
  Open(12);
  Frames(2, kStep);
  const auto* play = At("GamePlay").GetComponent<GamePlayScript>();
  ASSERT_GT(play->scoreMax, 0);
  EXPECT_EQ(At("Canvas/BgStartLevel/Panel/Goal").GetComponent<Text>()->text,
            "Goal: $" + std::to_string(play->scoreMax) + " in 01:00");
  bool anyCard = false;
  for (int k = 1; k <= 10; ++k) {
    anyCard =
        anyCard || At("Canvas/BgStartLevel/Panel/Cards/Card" + std::to_string(k)).activeSelf();
  }
  EXPECT_NE(world().FindPath("Canvas/BgStartLevel/Panel/Cards/Empty")->activeSelf(), anyCard);
}

// The steering tip keeps the game's timing but stays out of sight while the upgrade board is
// open, and shows over the result panel.
TEST_F(PanelLook, TheSteeringTipFadesUnderTheBoardAndShowsOverTheResult) {
  Open(1);
  StartLevel();
  GameObject& tip = At("Canvas/BgTutorial");
  const Text* words = At("Canvas/BgTutorial/Panel/Text").GetComponent<Text>();
  tip.SetActive(true);
  Frames(20, kStep);
  EXPECT_EQ(words->color.a, 0) << "under the upgrade board";
  Cast();
  At("Menu").GetComponent<CMenuPlayScript>()->ShowPreWin();
  Frames(20, kStep);
  EXPECT_EQ(words->color.a, 1) << "over the result panel";
  EXPECT_GT(tip.order(), At("Canvas/BgPreWin").order()) << "drawn after the result panel";
}

}  // namespace
}  // namespace gm::test
