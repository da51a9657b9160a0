#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "game/core/MyConstant.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

// The screens before the play scene speak the player's language from the first start on.
class GameLanguageOnTheFrontEnd : public GameFixture {
 protected:
  void SetUp() override { useGameData = true; }

  // The age gate's heading on a device set to `device`, with Key_Language as given.
  std::string HeadingOn(const std::string& device, int stored = -1, bool chosen = false) {
    Engine& e = Start();
    e.store().DeleteAll();
    if (stored >= 0) e.store().SetInt(MyConstant::Key_Language, stored);
    if (chosen) e.store().SetInt(MyConstant::Key_LanguageChosen, 1);
    e.platform().systemLanguage = device;
    e.LoadSceneNow("AskAge");
    Frames(1);
    return e.world().FindPath("Canvas/Panel/Heading")->GetComponent<Text>()->text;
  }
};

TEST_F(GameLanguageOnTheFrontEnd, TheFirstScreenFollowsTheDeviceThenTheStoredChoice) {
  struct Case {
    const char* device;
    int stored;
    bool chosen;
    const char* code;
    const char* heading;
  };
  const Case cases[] = {
      {"German", -1, false, "de", "Willkommen an Bord!"},
      {"Thai", -1, false, "th-TH", "ยินดีต้อนรับขึ้นเรือ!"},
      {"Polish", -1, false, "en", "Welcome aboard!"},
      // A stored 0 not picked from the list is no choice yet.
      {"Japanese", 0, false, "ja-JP", "ようこそ！"},
      {"Japanese", 12, false, "no", "Velkommen om bord!"},
      {"German", 0, true, "zh-CN", "欢迎登船！"},
      {"German", 25, false, "en", "Welcome aboard!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.stored));
    EXPECT_EQ(HeadingOn(c.device, c.stored, c.chosen), c.heading);
    EXPECT_EQ(engine().localization().language(), c.code);
  }
}

TEST_F(GameLanguageOnTheFrontEnd, StoresNothingSoThePlaySceneStillChoosesFirst) {
  HeadingOn("German");
  EXPECT_FALSE(engine().store().Has(MyConstant::Key_Language));
  EXPECT_FALSE(engine().store().Has(MyConstant::Key_LanguageChosen));
}

}  // namespace
}  // namespace gm::test
