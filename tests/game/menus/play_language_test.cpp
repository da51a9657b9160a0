#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/data/json_file.h"
#include "game/menus/play/LanguageTable.h"
#include "game/menus/play_menu_scene.h"

namespace gm::test {
namespace {

// A text as the game ships it, read straight from the language's files.
std::string ShippedText(const std::string& code, const std::string& key) {
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(GM_SOURCE_DIR) / "data" / "lang" / code)) {
    const nlohmann::json texts = ReadJsonFile(entry.path());
    if (texts.contains(key)) return texts[key].get<std::string>();
  }
  return "";
}

class PlayLanguage : public PlayMenuScene {
 protected:
  // The play scene on a device set to `device`, with Key_Language as given (none when < 0).
  void OpenOn(const std::string& device, int stored = -1) {
    Open([&](KeyValueStore& s) {
      engine().platform().systemLanguage = device;
      if (stored >= 0) s.SetInt(MyConstant::Key_Language, stored);
    });
  }
  int StoredIndex() { return store().GetInt(MyConstant::Key_Language); }
  const std::string& Tutorial() { return TextAt("Tutorial/Text"); }
  std::string Language() { return engine().localization().language(); }
};

TEST_F(PlayLanguage, TheFirstStartChoosesFromTheDeviceLanguage) {
  struct Case {
    const char* device;
    int index;
    const char* code;
  };
  const Case cases[] = {
      {"German", 5, "de"},
      {"Polish", 3, "en"},
      {"ChineseSimplified", 0, "zh-CN"},
      {"ChineseTraditional", 3, "en"},
      {"Chinese", 0, "zh-CN"},
      {"Thai", 16, "th-TH"},
      {"Japanese", 9, "ja-JP"},
      {"Vietnamese", 18, "vi"},
      {"Hindi", 3, "en"},
      {"Malay", 3, "en"},
      {"Unknown", 3, "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    OpenOn(c.device);
    EXPECT_EQ(StoredIndex(), c.index);
    EXPECT_EQ(Language(), c.code);
    EXPECT_EQ(Tutorial(), ShippedText(c.code, "TextTutorialBegin"));
    EXPECT_FALSE(Tutorial().empty());
  }
  // German is German.
  OpenOn("German");
  EXPECT_NE(Tutorial(), ShippedText("en", "TextTutorialBegin"));
}

TEST_F(PlayLanguage, AStoredChoiceStaysWhateverTheDeviceSays) {
  OpenOn("Japanese", 12);
  EXPECT_EQ(StoredIndex(), 12);
  EXPECT_EQ(Language(), "no");
  EXPECT_EQ(Tutorial(), ShippedText("no", "TextTutorialBegin"));
  // A stored 0 is "none yet": the device decides again at every start.
  OpenOn("French", 0);
  EXPECT_EQ(StoredIndex(), 4);
  EXPECT_EQ(Language(), "fr");
}

TEST_F(PlayLanguage, AStoredIndexOutsideTheTableChangesNothing) {
  OpenOn("Japanese", 25);
  EXPECT_EQ(StoredIndex(), 25);
  EXPECT_EQ(Language(), "en");
  // No change was announced, so the scene's own tutorial text stands.
  EXPECT_EQ(Tutorial(), "");
  for (const int index : {-1, 19, 1000}) {
    menu().SetLanguage(index);
    EXPECT_EQ(Language(), "en") << index;
  }
}

TEST_F(PlayLanguage, TheMenuListensOnlyWhileItsSceneLives) {
  OpenOn("German");
  const std::size_t listening = engine().localization().subscriberCount();
  EXPECT_GE(listening, 1u);
  // A language change reaches the live menu, also its number texts.
  menu().SetLanguage(9);
  EXPECT_EQ(Tutorial(), ShippedText("ja-JP", "TextTutorialBegin"));
  EXPECT_EQ(
      TextAt("BgWin/HockSize/Value"),
      engine().localization().Format("TextHookFish", {std::to_string(manager().GetHockSize())}));
  engine().LoadSceneNow("CBeginScene");
  Frames(1);
  EXPECT_EQ(engine().localization().subscriberCount(), listening - 1);
  EXPECT_TRUE(engine().localization().SetLanguage("de"));
}

TEST_F(PlayLanguage, AChoiceFromTheListIsStoredAndLasts) {
  OpenOn("German");
  menu().ClickChooseLanguage(9);
  EXPECT_EQ(Language(), "ja-JP");
  EXPECT_EQ(StoredIndex(), 9);
  engine().LoadSceneNow("test");
  Frames(1);
  EXPECT_EQ(Language(), "ja-JP");

  // Chinese is index 0, which alone would read as "none chosen yet".
  menu().ClickChooseLanguage(0);
  engine().platform().systemLanguage = "English";
  engine().LoadSceneNow("test");
  Frames(1);
  EXPECT_EQ(StoredIndex(), 0);
  EXPECT_EQ(Language(), "zh-CN");

  menu().ClickChooseLanguage(19);
  EXPECT_EQ(StoredIndex(), 0);
  EXPECT_EQ(Language(), "zh-CN");
}

}  // namespace
}  // namespace gm::test
