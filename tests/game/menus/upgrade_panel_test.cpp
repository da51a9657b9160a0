/*
 * Tests the three upgrade buttons of the panel shown between casts: what they display for a given
 * number of coins, when the offer marker replaces a price, and what a press buys. OpenWith saves
 * coins and line steps before the scene is used, SetTextMenuWin redraws the buttons from that
 * state, and ButtonAt reads one button back as a Drawn. Purchases change the saved coins and
 * steps, so each case opens the scene anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/play_menu_scene.h"

namespace gm::test {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

class UpgradePanel : public PlayMenuScene {
 protected:
  void OpenWith(int coins, int lengthIndex = 0) {
    Open([&](KeyValueStore& s) {
      s.SetInt(MyConstant::keyCoin, coins);
      s.SetInt(MyConstant::keyIndexLength, lengthIndex);
    });
  }

  struct Drawn {
    Color tint;
    bool touch;
    float fill;
    std::string value;
    std::string price;
    bool priceShown;
    bool offer;
  };
  // Reads without redrawing, so repeated calls between two redraws see the same random draw.
  Drawn ButtonAt(const std::string& name) {
    const std::string at = "BgWin/" + name;
    return {ImageAt(at).color,       ShownSelf(at + "/Touch"), ImageAt(at + "/Full").fillAmount,
            TextAt(at + "/Value"),   TextAt(at + "/Price"),    ShownSelf(at + "/Price"),
            ShownSelf(at + "/Video")};
  }
};

// Default tracks at level 0: capacity 3 for $30, reach 20 for $40, $10 a minute for $35.
TEST_F(UpgradePanel, ButtonsShowValuesPricesAndHowMuchTheCoinsCover) {
  // A price is covered when the coins equal it: 30 coins light the hook button, 35 the offline one
  // as well, and 40 all three.
  const struct {
    int coins;
    bool hook, length, offline;  // affordable
  } cases[] = {{0, false, false, false},
               {30, true, false, false},
               {35, true, false, true},
               {40, true, true, true},
               {-10, false, false, false}};
  for (const auto& c : cases) {
    OpenWith(c.coins);
    const Drawn hook = ButtonAt("HockSize"), length = ButtonAt("Length"),
                offline = ButtonAt("Offline");
    const std::string at = "coins " + std::to_string(c.coins);
    EXPECT_EQ(hook.tint, c.hook ? kWhite : kGrey) << at;
    EXPECT_EQ(hook.touch, c.hook) << at;
    // The fill is the plain ratio, not held between 0 and 1: 40 coins against $30 give about 1.33,
    // and -10 coins give a negative fill.
    EXPECT_FLOAT_EQ(hook.fill, c.coins / 30.0f) << at;
    EXPECT_EQ(length.tint, c.length ? kWhite : kGrey) << at;
    EXPECT_EQ(length.touch, c.length) << at;
    EXPECT_FLOAT_EQ(length.fill, c.coins / 40.0f) << at;
    EXPECT_EQ(offline.tint, c.offline ? kWhite : kGrey) << at;
    EXPECT_EQ(offline.touch, c.offline) << at;
    EXPECT_FLOAT_EQ(offline.fill, c.coins / 35.0f) << at;
    EXPECT_EQ(hook.value, "3 Fish");
    EXPECT_EQ(hook.price, "$30");
    EXPECT_EQ(length.value, "20M");
    EXPECT_EQ(length.price, "$40");
    EXPECT_EQ(offline.value, "+$10/MIN");
    EXPECT_EQ(offline.price, "$35");
    EXPECT_TRUE(hook.priceShown && length.priceShown && !hook.offer && !length.offer) << at;
  }
}

TEST_F(UpgradePanel, PastTenLineStepsShortButtonsSometimesShowTheOfferDisplay) {
  OpenWith(0, 11);
  int hookOffers = 0, lengthOffers = 0;
  constexpr int kRedraws = 1200;
  for (int i = 0; i < kRedraws; ++i) {
    menu().SetTextMenuWin();
    for (const char* name : {"HockSize", "Length"}) {
      const Drawn d = ButtonAt(name);
      EXPECT_EQ(d.tint, kGrey);
      EXPECT_FALSE(d.touch);
      EXPECT_NE(d.offer, d.priceShown) << "offer marker in place of the price";
      // With 0 coins the ratio is 0, so a full bar can come only from the offer display. The
      // button stays grey and without its touch mark either way.
      EXPECT_FLOAT_EQ(d.fill, d.offer ? 1.0f : 0.0f);
    }
    hookOffers += ButtonAt("HockSize").offer;
    lengthOffers += ButtonAt("Length").offer;
  }
  // 20M plus 11 steps of 10M.
  EXPECT_EQ(ButtonAt("Length").value, "130M");
  // The hook button shows the offer about once in 6 redraws, near 200 of 1200, and the length
  // button once in 8, near 150. Both margins are more than five standard deviations, so chance
  // alone will hardly ever fail the test.
  EXPECT_GT(hookOffers, kRedraws / 6 - 70);
  EXPECT_LT(hookOffers, kRedraws / 6 + 70);
  EXPECT_GT(lengthOffers, kRedraws / 8 - 60);
  EXPECT_LT(lengthOffers, kRedraws / 8 + 60);
}

TEST_F(UpgradePanel, NoOfferDisplayUpToTenLineStepsOrWhenTheCoinsCoverThePrice) {
  // Ten steps is the last count without offers. The other cases are past it but have coins enough,
  // which rules the offer out on its own. At one chance in 8, 200 redraws would almost surely show
  // an offer if one were possible.
  const struct { int coins, lengthIndex; } cases[] = {{0, 10}, {1000000, 11}, {1000000, 40}};
  for (const auto& c : cases) {
    OpenWith(c.coins, c.lengthIndex);
    for (int i = 0; i < 200; ++i) {
      menu().SetTextMenuWin();
      ASSERT_FALSE(ButtonAt("HockSize").offer || ButtonAt("Length").offer)
          << c.coins << " coins, " << c.lengthIndex << " steps";
    }
  }
}

TEST_F(UpgradePanel, APressBuysTheNextStepAndRedrawsThePanel) {
  // Each button is tried with exactly its price and with one coin less. The next price is half as
  // much again, cut to a whole number: 30 becomes 45, 40 becomes 60, and 35 becomes 52 from 52.5.
  // A press that falls short changes nothing and makes no sound.
  const struct {
    const char* button;
    int coins;
    bool bought;
    const char* value;
    const char* price;
  } cases[] = {{"HockSize", 30, true, "4 Fish", "$45"},  {"HockSize", 29, false, "3 Fish", "$30"},
               {"Length", 40, true, "30M", "$60"},       {"Length", 39, false, "20M", "$40"},
               {"Offline", 35, true, "+$15/MIN", "$52"}, {"Offline", 34, false, "+$10/MIN", "$35"}};
  for (const auto& c : cases) {
    OpenWith(c.coins);
    // The click must get through even when the coins fall short, so the refusal comes from the
    // purchase and not from a dead button.
    ASSERT_TRUE(Click(std::string("BgWin/") + c.button));
    const std::string at = std::string(c.button) + " with " + std::to_string(c.coins);
    EXPECT_EQ(Coins(), c.bought ? 0 : c.coins) << at;
    EXPECT_EQ(TextAt("BgWin/Coins"), "$" + std::to_string(Coins())) << at;
    EXPECT_EQ(ButtonAt(c.button).value, c.value) << at;
    EXPECT_EQ(ButtonAt(c.button).price, c.price) << at;
    EXPECT_EQ(audio().TakeLabels(), c.bought ? std::vector<std::string>{"MakeCoinDropButtonSound"}
                                             : std::vector<std::string>{})
        << at;
  }
}

TEST_F(UpgradePanel, TheLineStopsAtFiftyFiveSteps) {
  // Step 54 can still be bought up to 55, and at 55 the press is refused without payment. A saved
  // 56 is past the limit and is left as it is, not pulled back.
  const struct { int lengthIndex, after; } cases[] = {{54, 55}, {55, 55}, {56, 56}};
  for (const auto& c : cases) {
    // Enough for any step tried here, and still within a 32-bit int.
    OpenWith(2000000000, c.lengthIndex);
    menu().ClickLength();
    EXPECT_EQ(store().GetInt(MyConstant::keyIndexLength), c.after) << c.lengthIndex;
    EXPECT_EQ(Coins() < 2000000000, c.after != c.lengthIndex) << "paid only for a step";
  }
}

}  // namespace
}  // namespace gm::test
