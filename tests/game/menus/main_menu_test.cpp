#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/core/MyConstant.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

class MainMenu : public GameFixture {
 protected:
  void SetUp() override {
    CopyGameTexts();
    WriteScene("menu", R"({"objects": [
      {"name": "Coin", "components": [{"type": "Text"}]},
      {"name": "GameCenter", "components": [{"type": "Button"}]},
      {"name": "Menu", "components": [{"type": "CMenuBeginScript", "textCoin": "Coin",
                                       "btGameCenter": "GameCenter"}]}]})");
    WriteScene("test", R"({"objects": [{"name": "PlayScene"}]})");
    WriteScene("MapLevel", R"({"objects": [{"name": "Map"}]})");
  }
  KeyValueStore& store() { return engine().store(); }
};

TEST_F(MainMenu, FirstLaunchSeedsTheLevelKeysAndShowsTheCoins) {
  Start().LoadSceneNow("menu");
  Frames(1);
  EXPECT_EQ(store().GetInt(MyConstant::keyNumberLevel), 25) << "the levels that exist";
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelMax), 1);
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelNow), 1);
  EXPECT_TRUE(store().Has(MyConstant::keyCoin));
  EXPECT_TRUE(store().Has(MyConstant::Key_Rate_Number));
  EXPECT_EQ(engine().world().Find("Coin")->GetComponent<Text>()->text, "your coin\n0 ");
  EXPECT_EQ(engine().world().Find("GameCenter"), nullptr);
}

TEST_F(MainMenu, StoredZerosAreReseededAndOtherValuesKept) {
  Start();
  store().SetInt(MyConstant::keyLevelNow, 0);
  store().SetInt(MyConstant::keyNumberLevel, 12);
  store().SetInt(MyConstant::keyCoin, 1250);
  store().SetInt(MyConstant::Key_Rate_Number, 4);
  engine().LoadSceneNow("menu");
  Frames(1);
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelNow), 1);
  EXPECT_EQ(store().GetInt(MyConstant::keyNumberLevel), 12);
  EXPECT_EQ(store().GetInt(MyConstant::Key_Rate_Number), 4);
  EXPECT_EQ(engine().world().Find("Coin")->GetComponent<Text>()->text, "your coin\n1250 ");
}

TEST_F(MainMenu, PlayStartsByItselfAfterThreeSecondsUnlessThePlayerLeftFirst) {
  Start().LoadSceneNow("menu");
  Frames(179);
  EXPECT_EQ(engine().sceneName(), "menu");
  Frames(2);
  EXPECT_EQ(engine().sceneName(), "test");

  engine().LoadSceneNow("menu");
  Frames(60);
  engine()
      .world()
      .Find("Menu")
      ->FindComponent("CMenuBeginScript")
      ->type()
      .FindMethod("clickMap")
      ->call(*engine().world().Find("Menu")->FindComponent("CMenuBeginScript"), Json::array(),
             engine().live());
  Frames(300);
  EXPECT_EQ(engine().sceneName(), "MapLevel");
}

TEST_F(MainMenu, UnlockAndClear) {
  Start().LoadSceneNow("menu");
  Frames(1);
  Component* menu = engine().world().Find("Menu")->FindComponent("CMenuBeginScript");
  menu->type().FindMethod("ClickUnlockLevel")->call(*menu, Json::array(), engine().live());
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelMax), 25) << "every level, and no level past them";
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), 900000000);
  menu->type().FindMethod("ClickClear")->call(*menu, Json::array(), engine().live());
  EXPECT_TRUE(store().Entries().empty());
  engine().LoadSceneNow("menu");
  Frames(1);
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelMax), 1) << "reopening re-seeds";
}

}  // namespace
}  // namespace gm::test
