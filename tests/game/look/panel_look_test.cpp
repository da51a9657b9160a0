#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// From the scene's first picture on, nothing stands in for the level's numbers: the top bar
// is blank until the level writes its goal and time, and the start panel's frame shows only
// once it is filled in: its goal and time, its cards, and the one note that fits them (the
// hint about locked fish, or the note that there are none).
TEST_F(PanelLook, TheStartPanelAndTopBarNeverShowAStandInValue) {
  const struct {
    int level;
    bool cards;
    const char* time;
  } cases[] = {{3, false, "01:00"}, {5, true, "01:00"}, {17, true, "01:30"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Load(c.level);
    const auto* play = At("GamePlay").GetComponent<GamePlayScript>();
    const std::string panel = "Canvas/BgStartLevel/Panel/";
    struct Seen {
      std::string goalPill, timePill, goalLine;
      bool frame = false, anyCard = false, hint = false, empty = false;
    };
    std::vector<Seen> frames;
    for (int i = 0; i < 12; ++i) {
      if (i > 0) Frames(1, kStep);
      Seen seen{At("Canvas/TopBar/GoalPill/Shown").GetComponent<Text>()->text,
                At("Canvas/TopBar/TimePill/Text").GetComponent<Text>()->text,
                At(panel + "Goal").GetComponent<Text>()->text};
      seen.frame = At("Canvas/BgStartLevel/Panel").activeInHierarchy();
      for (int k = 1; k <= 10; ++k) {
        seen.anyCard |= At(panel + "Cards/Card" + std::to_string(k)).activeInHierarchy();
      }
      seen.hint = At(panel + "Hint").activeInHierarchy();
      seen.empty = At(panel + "Cards/Empty").activeInHierarchy();
      frames.push_back(seen);
    }
    const std::string goal = std::to_string(play->scoreMax);
    ASSERT_GT(play->scoreMax, 0);
    EXPECT_TRUE(frames.back().frame) << "the panel has come";
    for (std::size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      const Seen& f = frames[i];
      EXPECT_TRUE(f.goalPill.empty() || f.goalPill == "0/" + goal) << f.goalPill;
      EXPECT_TRUE(f.timePill.empty() || f.timePill == c.time) << f.timePill;
      if (!f.frame) continue;
      EXPECT_EQ(f.goalLine, "Goal: $" + goal + " in " + c.time);
      EXPECT_EQ(f.anyCard, c.cards);
      EXPECT_EQ(f.hint, c.cards) << "the hint only over cards";
      EXPECT_EQ(f.empty, !c.cards) << "the empty note only without them";
    }
    EXPECT_TRUE(frames.front().goalPill.empty()) << "the first picture, before the level starts";
    EXPECT_FALSE(frames.front().frame);
    EXPECT_TRUE(At("Canvas/BgStartLevel/Dim").activeInHierarchy())
        << "the dim keeps taps off the board until the panel comes";
  }
}

// The steering tip keeps the game's timing but stays out of sight while the upgrade board is
// open, and shows over the result panel.
TEST_F(PanelLook, TheSteeringTipFadesUnderTheBoardAndShowsOverTheResult) {
  Open(1);
  StartLevel();
  GameObject& tip = At("Canvas/BgTutorial");
  const Text* words = At("Canvas/BgTutorial/Panel/Text").GetComponent<Text>();
  tip.SetActive(true);
  Frames(1, kStep);
  EXPECT_EQ(words->color.a, 0) << "out at once over the upgrade board";
  Cast();
  At("Menu").GetComponent<CMenuPlayScript>()->ShowPreWin();
  Frames(20, kStep);
  EXPECT_EQ(words->color.a, 1) << "over the result panel";
  EXPECT_GT(tip.order(), At("Canvas/BgPreWin").order()) << "drawn after the result panel";
  // Over the board and the result, never over a popup's words.
  for (const char* popup : {"Canvas/popupHockGift", "Canvas/popupOfflineEarn", "Canvas/BgRate",
                            "Canvas/BgStartLevel", "Canvas/BgLevelWin"}) {
    EXPECT_LT(tip.order(), At(popup).order()) << popup;
    EXPECT_LT(At("Canvas/CoinFlights").order(), At(popup).order()) << popup;
  }
}

}  // namespace
}  // namespace gm::test
