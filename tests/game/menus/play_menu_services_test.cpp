/*
 * Checks when the play menu calls its optional language and offline-earnings services, and that it
 * does without them. The fixture registers a probe type, the first test adds it to the menu's
 * object through Options, and the probe logs the calls in order for the test to compare. The
 * second test opens the plain scene, where the offline buttons must do nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/play/LanguageStep.h"
#include "game/menus/play/OfflineEarnings.h"
#include "game/menus/play_menu_scene.h"

namespace gm::test {
namespace {

// Stands in for the language and offline-earnings components on the menu's object and notes
// when the menu calls them and what the screen showed then.
class ServicesProbe : public Component, public LanguageStep, public OfflineEarnings {
 public:
  // The scene's JSON must name the component by this same text.
  static constexpr std::string_view kTypeName = "ServicesProbe";
  // Empty, as the probe has no fields to fill from the scene.
  static void Describe(TypeBuilder<ServicesProbe>&) {}

  std::vector<std::string> calls;

  void BeginLanguage(CMenuPlayScript& menu) override { calls.push_back(Note("language", menu)); }
  void CheckOfflineEarn(CMenuPlayScript& menu) override { calls.push_back(Note("check", menu)); }
  void ClickCollectEarnOffline(CMenuPlayScript& menu) override {
    calls.push_back(Note("collect", menu));
  }
  void ClickCollectDoubleEarnOffline(CMenuPlayScript& menu) override {
    calls.push_back(Note("double", menu));
  }

 private:
  // Looks at BgWin during the call itself. A plain "language" thus means that the upgrade panel
  // was not yet open, and "check over upgrades" that it was.
  static std::string Note(const std::string& call, CMenuPlayScript& menu) {
    return call + (menu.BgWin->activeSelf() ? " over upgrades" : "");
  }
};

class PlayMenuServices : public PlayMenuScene {
 protected:
  void RegisterTypes(TypeRegistry& types) override {
    // Keeps the types of the base fixture, which the rest of the scene still needs.
    PlayMenuScene::RegisterTypes(types);
    types.Register<ServicesProbe>();
  }
  // Use it just in a scene opened with the probe among its menu components.
  ServicesProbe& probe() { return *world().FindPath("Menu")->GetComponent<ServicesProbe>(); }
};

TEST_F(PlayMenuServices, LanguageComesBeforeTheUpgradePanelAndTheOfflineCheckAfterIt) {
  Options options;
  options.menuComponents = R"(, {"type": "ServicesProbe"})";
  Open({}, options);
  // Comparing the whole list also proves that start-up makes each call once.
  EXPECT_EQ(probe().calls, (std::vector<std::string>{"language", "check over upgrades"}));
  Object("Offline").SetActive(true);
  ASSERT_TRUE(Click("Offline/Collect"));
  ASSERT_TRUE(Click("Offline/Double"));
  EXPECT_EQ(probe().calls.size(), 4u);
  EXPECT_EQ(probe().calls[2], "collect over upgrades");
  EXPECT_EQ(probe().calls[3], "double over upgrades");
}

TEST_F(PlayMenuServices, WithoutThemThePlaySceneOffersNothingAndCreditsNothing) {
  // Starting from 10 coins, both a credit and a wiped balance would show.
  Open([](KeyValueStore& s) { s.SetInt(MyConstant::keyCoin, 10); });
  EXPECT_FALSE(Shown("Offline"));
  Object("Offline").SetActive(true);
  Click("Offline/Collect");
  Click("Offline/Double");
  EXPECT_EQ(Coins(), 10);
  EXPECT_TRUE(audio().TakeLabels().empty());
}

}  // namespace
}  // namespace gm::test
