#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/back_button.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/MyConstant.h"
#include "game/rig/LuoiCauScript.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

constexpr float kFrame = 1.0f / 60;

// The autoplay on the real play scene, a frame at a time as the headless run plays it.
class AutoPlayerScene : public GameFixture {
 protected:
  void SetUp() override { useGameData = true; }

  void Open(int level, const std::string& lastPlayed = {}) {
    LuoiCauScript::numberFishNow = 0;
    Engine& e = Start();
    e.store().DeleteAll();
    e.store().SetInt(MyConstant::keyLevelNow, level);
    e.store().SetInt(MyConstant::keyLevelMax, level);
    e.store().SetInt(MyConstant::keyNumberLevel, 25);
    e.store().SetInt(MyConstant::keyCoin, 500);
    if (!lastPlayed.empty()) e.store().SetString(MyConstant::keyDayLastPlay, lastPlayed);
    e.LoadSceneNow("test");
    player = std::make_unique<AutoPlayer>(e, out);
  }

  // Plays until the game clock reads `minutes` or the player is stuck, at most `frames`.
  void PlayUntil(double minutes, int frames) {
    for (int i = 0; i < frames && engine().time().time < minutes * 60 && !player->stuck(); ++i) {
      player->Think();
      engine().Frame(kFrame);
    }
  }

  std::ostringstream out;
  std::unique_ptr<AutoPlayer> player;
};

// Back after hours away at a late level, the earnings popup opens over the start panel, which
// stops the clock: the player collects, starts the level and plays on.
TEST_F(AutoPlayerScene, CollectsTheEarningsOverTheStartPanelAndPlaysOn) {
  Open(25, "2026-01-01 08:00:00");
  PlayUntil(1, 60 * 60 * 2);
  EXPECT_FALSE(player->stuck()) << out.str();
  EXPECT_GE(engine().time().time, 60) << out.str();
  // Four hours away at the starting rate of 10 a minute, collected doubled.
  EXPECT_GE(player->report().coinsCollected, 2 * 240 * 10) << "the time away was paid\n"
                                                           << out.str();
}

// A screen it does not know (here the pause panel, which it never opens itself) ends the run
// with a line that says where game time stands and what could be pressed, instead of frames
// of a still screen.
TEST_F(AutoPlayerScene, StuckOnAPanelItDoesNotKnowSaysWhereAndWhatIsOnTop) {
  Open(1);
  PlayUntil(0.5, 60 * 60);
  ASSERT_FALSE(player->stuck()) << "the start panel and the casts let game time run\n" << out.str();
  ASSERT_GE(engine().time().time, 30);
  ASSERT_TRUE(BackButton::Press(engine().world()));
  ASSERT_EQ(engine().time().timeScale, 0);
  const double stoodAt = engine().time().time;
  PlayUntil(60, 60 * 45);
  ASSERT_TRUE(player->stuck()) << "game time stood for 45 s of play";
  EXPECT_EQ(engine().time().time, stoodAt);
  const std::string said = out.str();
  const auto line = said.find("stuck: game time has stood at 0.5 min");
  ASSERT_NE(line, std::string::npos) << said;
  EXPECT_NE(said.find("time scale 0", line), std::string::npos) << said;
  EXPECT_NE(said.find("Canvas/BgPause/Panel/btContinue (clickContinue)", line), std::string::npos)
      << said;
}

}  // namespace
}  // namespace gm::test
