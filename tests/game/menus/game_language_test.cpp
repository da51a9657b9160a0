#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/MyConstant.h"
#include "game/menus/play/LanguageTable.h"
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

// The pause panel's list in the shipped play scene: each button names its language in that
// language and switches to it for good; the list marks the language in use, and only that.
TEST_F(GameLanguageOnTheFrontEnd, ThePauseListChoosesEachLanguageAndKeepsIt) {
  Engine& e = Start();
  e.store().DeleteAll();
  e.platform().systemLanguage = "German";
  e.LoadSceneNow("test");
  Frames(2);
  auto object = [&](const std::string& path) {
    GameObject* o = e.world().FindPath("Canvas/" + path);
    if (!o) throw std::runtime_error("no object Canvas/" + path);
    return o;
  };
  auto click = [&](const std::string& path) {
    ASSERT_TRUE(object(path)->GetComponent<gm::Button>()->Click()) << path;
    Frames(1);
  };
  auto label = [&](std::size_t k) -> const std::string& {
    return object("popupLanguage/Panel/btLanguage" + std::to_string(k) + "/Label")
        ->GetComponent<Text>()
        ->text;
  };
  std::vector<std::string> names;
  click("TopBar/btPause");
  for (std::size_t i = 0; i < kCultureCodes.size(); ++i) {
    SCOPED_TRACE(kCultureCodes[i]);
    click("BgPause/Panel/btLanguage");
    EXPECT_TRUE(object("popupLanguage")->activeSelf());
    // A language's own name does not change with the language shown.
    for (std::size_t k = 0; k < kCultureCodes.size(); ++k) {
      if (names.size() == k) names.push_back(label(k));
      EXPECT_EQ(label(k), names[k]);
      EXPECT_FALSE(names[k].empty());
      const bool inUse = kCultureCodes[k] == (i == 0 ? "de" : kCultureCodes[i - 1]);
      EXPECT_EQ(object("popupLanguage/Panel/btLanguage" + std::to_string(k) + "/Current")
                    ->activeInHierarchy(),
                inUse)
          << names[k];
    }
    click("popupLanguage/Panel/btLanguage" + std::to_string(i));
    EXPECT_FALSE(object("popupLanguage")->activeSelf());
    EXPECT_EQ(e.localization().language(), kCultureCodes[i]);
    EXPECT_EQ(e.store().GetInt(MyConstant::Key_Language), static_cast<int>(i));
  }
  // The choice outlives a restart on a device that says otherwise.
  Engine& again = Start();
  again.platform().systemLanguage = "German";
  again.LoadSceneNow("CBeginScene");
  Frames(1);
  EXPECT_EQ(again.localization().language(), kCultureCodes.back());
}

}  // namespace
}  // namespace gm::test
