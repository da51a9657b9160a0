/*
 * Drives the page switching and the hook shop of an items scene, and checks the outcome in scene
 * objects, the key-value store and the current scene's name. SetUp writes a small items scene and
 * the bare scenes it can lead to, Open fills the store and then loads the scene, and the tests
 * press buttons by calling component methods through the type table. Coins, owned hooks and the
 * hook in use pass between the tests and the components through the store. Scene changes are
 * checked after at least one further frame has run.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "game/core/HookChoice.h"
#include "game/core/MyConstant.h"
#include "game/menus/front_fixture.h"

namespace gm::test {
namespace {

// Indexed from 0 while hooks are numbered from 1, so hook k costs kPrices[k - 1]: hook 2 costs 250
// and hook 4 costs 800. SetUp writes the same numbers into the scene, which keeps the expected
// prices and the shop's prices in step.
constexpr int kPrices[] = {100, 250, 400, 800, 1600, 3200};

// The items scene's pages and the hook shop with six priced hooks, their labels, marks of the
// hook in use and the not-enough-coins popup.
class ItemsScene : public FrontFixture {
 protected:
  // The doubled braces are fmt escapes for JSON braces. Each label fragment begins with a comma
  // because it follows the Coins object, and each shop fragment ends with one because
  // popupNoHaveEnoughCoin follows it; moving either piece breaks the JSON.
  void SetUp() override {
    CopyFrontData();
    std::string labels, shop;
    for (int k = 1; k <= 6; ++k) {
      labels += fmt::format(R"(,{{"name": "Label{0}", "components": [{{"type": "Text"}}]}},
                               {{"name": "Mark{0}"}})",
                            k);
      shop += fmt::format(R"("textLuoiCau{0}": "Label{0}", "pireLuoiCau{0}": {1}, )", k,
                          kPrices[k - 1]);
    }
    WriteScene("SceneItem", R"({"objects": [
      {"name": "Begin"}, {"name": "Fishs", "active": false}, {"name": "Items", "active": false},
      {"name": "LuoiCaus", "active": false}, {"name": "Popup", "active": false},
      {"name": "Coins", "components": [{"type": "Text"}]})" +
                                labels + R"(,
      {"name": "Pages", "components": [{"type": "MenuItemsScript", "begin": "Begin",
        "fishs": "Fishs", "items": "Items", "luoicaus": "LuoiCaus"}]},
      {"name": "Shop", "components": [{"type": "CGroupItemLuoiCau", )" +
                                shop + R"("popupNoHaveEnoughCoin": "Popup", "textCoin": "Coins",
        "chosenMarks": ["Mark1", "Mark2", "Mark3", "Mark4", "Mark5", "Mark6"]}]}]})");
    // Leaving the items scene loads one of these by name, so both must exist, though a single
    // object is enough in each.
    WriteScene("CBeginScene", R"({"objects": [{"name": "Menu"}]})");
    WriteScene("test", R"({"objects": [{"name": "Play"}]})");
  }
  // The store is written after Start, which provides the engine, and before the scene loads, so
  // the components find the coins and owned hooks when they start up.
  void Open(int coins = 0, std::initializer_list<int> owned = {}) {
    Start();
    store().SetInt(MyConstant::keyCoin, coins);
    for (int k : owned) store().SetInt(OwnedHookKey(k), 1);
    engine().LoadSceneNow("SceneItem");
    Frames(1);
  }
  // Returns before any frame runs, so a test can look at the labels and the store between the
  // press and the scene change it asked for.
  Json Shop(int type) { return Call("Shop", "CGroupItemLuoiCau", "clickButton", {type}); }
  // The type table hands the state over as its name in JSON, which lets the tests compare it with
  // text such as "ShowItems".
  std::string State() {
    Component* c = At("Pages").FindComponent("MenuItemsScript");
    return c->type().FindField("state")->get(*c, engine().live()).get<std::string>();
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (int k = 1; k <= 6; ++k) out.push_back(TextOf(fmt::format("Label{}", k)));
    return out;
  }
};

// Each page is opened from the start page and left again, so a page that stayed visible would show
// up in the next round. Only the last back, pressed with the start page showing, leaves for
// CBeginScene.
TEST_F(ItemsScene, PagesOpenFromTheStartPageAndBackReturnsThereThenToTheMenu) {
  const struct {
    const char* show;
    const char* page;
    const char* state;
  } cases[] = {{"showFishs", "Fishs", "ShowFishs"},
               {"showItems", "Items", "ShowItems"},
               {"showLuoiCaus", "LuoiCaus", "ShowLuoiCaus"}};
  Open();
  EXPECT_EQ(State(), "Begin");
  for (const auto& c : cases) {
    Call("Pages", "MenuItemsScript", c.show);
    EXPECT_EQ(State(), c.state);
    EXPECT_TRUE(Shown(c.page));
    EXPECT_FALSE(Shown("Begin"));
    Call("Pages", "MenuItemsScript", "back");
    Frames(1);
    EXPECT_EQ(engine().sceneName(), "SceneItem") << "back from a page stays in the scene";
    EXPECT_EQ(State(), "Begin");
    for (const char* page : {"Fishs", "Items", "LuoiCaus"}) EXPECT_FALSE(Shown(page));
    EXPECT_TRUE(Shown("Begin"));
  }
  Call("Pages", "MenuItemsScript", "back");
  Frames(1);
  EXPECT_EQ(engine().sceneName(), "CBeginScene");
}

// The first half also checks that merely opening the shop does not write a hook in use. The second
// half sets hook 5 as both owned and in use, so only its label reads PLAY and only Mark5 is
// active.
TEST_F(ItemsScene, LabelsShowWhichHooksAreOwned) {
  Open();
  EXPECT_EQ(Labels(), std::vector<std::string>(6, "Unlock"));
  EXPECT_FALSE(store().Has(MyConstant::keyLuoiCauTypeNow));
  Start();
  store().SetInt(MyConstant::keyLuoiCau3, 0);  // 0 reads as not owned
  store().SetInt(MyConstant::keyLuoiCau5, 1);
  store().SetInt(MyConstant::keyLuoiCauTypeNow, 5);
  engine().LoadSceneNow("SceneItem");
  Frames(1);
  EXPECT_EQ(Labels(),
            (std::vector<std::string>{"Unlock", "Unlock", "Unlock", "Unlock", "PLAY", "Unlock"}));
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(At(fmt::format("Mark{}", k)).activeSelf(), k == 5);
}

// Hook 2 costs 250 and the player has 250, which tests the boundary where coins equal the price.
// The two frames give a wrongly requested scene change time to happen before the scene name is
// checked.
TEST_F(ItemsScene, BuyingWithTheExactPriceLeavesNoCoinsAndStaysInTheShop) {
  Open(kPrices[1]);
  Shop(2);
  Frames(2);
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), 0);
  EXPECT_EQ(store().GetInt(MyConstant::keyLuoiCau2), 1);
  EXPECT_EQ(TextOf("Label2"), "PLAY");
  EXPECT_EQ(TextOf("Coins"), "$0");
  EXPECT_EQ(engine().sceneName(), "SceneItem");
  EXPECT_FALSE(store().Has(MyConstant::keyLuoiCauTypeNow)) << "bought, not chosen yet";
  EXPECT_FALSE(Shown("Popup"));
}

// One coin short of hook 4: 799 against 800. Together with the exact-price test this pins the
// comparison from both sides.
TEST_F(ItemsScene, TooFewCoinsShowThePopupAndChangeNothing) {
  Open(kPrices[3] - 1);
  Shop(4);
  EXPECT_TRUE(Shown("Popup"));
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), kPrices[3] - 1);
  EXPECT_FALSE(store().Has(MyConstant::keyLuoiCau4));
  EXPECT_EQ(TextOf("Label4"), "Unlock");
  Frames(60);
  EXPECT_TRUE(Shown("Popup")) << "stays until closed";
  Call("Shop", "CGroupItemLuoiCau", "clickClosePopup");
  EXPECT_FALSE(Shown("Popup"));
}

// With 5000 coins a second purchase of hook 2 would succeed and leave 4750, so the unchanged total
// shows that an owned hook is not sold again. The label is read before the frame that replaces the
// scene, because the shop's objects are gone afterwards.
TEST_F(ItemsScene, PressingAnOwnedHookChoosesItAndStartsPlay) {
  Open(5000, {2});
  const int coins = store().GetInt(MyConstant::keyCoin);
  Shop(2);
  EXPECT_EQ(TextOf("Label2"), "Loading");
  EXPECT_EQ(store().GetInt(MyConstant::keyLuoiCauTypeNow), 2) << "its number, 1 to 6";
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), coins) << "owned hooks cost nothing";
  Frames(1);
  EXPECT_EQ(engine().sceneName(), "test");
}

// Tries the numbers on either side of 1 to 6 and a negative one. The large coin total rules out a
// lack of coins as the reason why nothing is bought.
TEST_F(ItemsScene, TypesOutsideTheShopDoNothing) {
  Open(100000);
  for (int type : {0, 7, -1}) Shop(type);
  Frames(1);
  EXPECT_EQ(engine().sceneName(), "SceneItem");
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), 100000);
  EXPECT_FALSE(Shown("Popup"));
  EXPECT_FALSE(store().Has(MyConstant::keyLuoiCauTypeNow));
}

}  // namespace
}  // namespace gm::test
