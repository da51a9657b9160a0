/*
 * Tests what the player is offered for time spent away, both in the play scene and in a
 * stand-alone component, and the arithmetic behind the offer. The clock is set by hand and the
 * last play time is kept in the store as text, so an absence is the difference between the two
 * when a scene starts. Offers count whole minutes times a coin rate; the play scene caps them at
 * four hours and the component does not. Most checks follow the stored text as well as the coins,
 * because it decides what the next start can offer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/date_time_text.h"
#include "game/menus/play/OfflineMinutes.h"
#include "game/menus/play_menu_scene.h"

namespace gm::test {
namespace {

// 2147483647, the largest coin total a 32-bit value can hold.
constexpr std::int32_t kMaxCoins = std::numeric_limits<std::int32_t>::max();

// 5 March 2024, 14:07:09 local time.
const LocalDateTime kMarch5{2024, 3, 5, 14, 7, 9};
// Converts from local time, so the literal texts expected below hold whatever time zone the tests
// run in.
std::time_t At(const LocalDateTime& t) { return Clock::FromLocal(t); }
std::time_t March5() { return At(kMarch5); }

// OpenAt sets up a save from scratch values, and ReopenAt moves only the clock and reloads the
// scene, so what the previous start stored decides the next offer.
class OfflineEarnings : public PlayMenuScene {
 protected:
  // The play scene opens at `now` with keyDayLastPlay as given (none when empty) and the
  // offline-earnings track at its first step (10 coins a minute).
  void OpenAt(std::time_t now, const std::string& stored, std::int32_t coins = 0) {
    // The clock and the save are set in the callback given to Open. An empty text leaves
    // keyDayLastPlay unwritten, which is how a first start is made.
    Open([&](KeyValueStore& s) {
      engine().clock().Set(now);
      if (!stored.empty()) s.SetString(MyConstant::keyDayLastPlay, stored);
      s.SetInt(MyConstant::keyCoin, coins);
    });
  }
  // The play scene starts again at `now`, the save kept.
  void ReopenAt(std::time_t now) {
    engine().clock().Set(now);
    engine().LoadSceneNow("test");
    Frames(1);
    Settle();
  }
  std::string Stored() { return store().GetString(MyConstant::keyDayLastPlay); }
  static std::string General(std::time_t t) { return FormatDateTime(Clock::ToLocal(t)); }
  bool Offered() { return Shown("Offline"); }
};

TEST_F(OfflineEarnings, FirstStartStoresNowInTheUsPatternAndOffersNothing) {
  OpenAt(March5(), "");
  EXPECT_EQ(Stored(), "03/05/2024 02:07:09 PM");
  EXPECT_FALSE(Offered());
  // That first text reads back: an hour later the hour is offered.
  ReopenAt(March5() + 3600);
  EXPECT_TRUE(Offered());
  EXPECT_EQ(TextAt("Offline/Score"), "$600");
}

// After 59 seconds no whole minute has passed, so the stored time must stay put. At 89 seconds the
// absence still counts from the first time and pays one minute, $10; had the short visit moved the
// stored time, only 30 seconds would remain and nothing would be offered. Once an offer is made
// the stored time becomes now, and the 29 seconds over are dropped.
TEST_F(OfflineEarnings, ShortAbsencesAddUpUntilAWholeMinuteHasPassed) {
  OpenAt(March5() + 59, General(March5()));
  EXPECT_FALSE(Offered());
  EXPECT_EQ(Stored(), General(March5()));
  ReopenAt(March5() + 89);
  EXPECT_TRUE(Offered());
  EXPECT_EQ(TextAt("Offline/Score"), "$10");
  EXPECT_EQ(Stored(), General(March5() + 89));
}

TEST_F(OfflineEarnings, FiveHoursAwayPayTheFourHourCeilingOnceOrTwice) {
  struct Case {
    const char* button;
    int coins;
  };
  // Five hours are 300 minutes, capped at 240, and 240 x 10 gives 2400, or 4800 doubled. The 7
  // coins held beforehand show that the payment is added to the total: 2407 or 4807.
  for (const Case& c : {Case{"Offline/Collect", 2400}, Case{"Offline/Double", 4800}}) {
    SCOPED_TRACE(c.button);
    OpenAt(March5() + 5 * 3600, General(March5()), 7);
    // Over the upgrade panel, with the amount.
    EXPECT_TRUE(Offered());
    EXPECT_TRUE(Shown("BgWin"));
    EXPECT_EQ(TextAt("Offline/Score"), "$2400");
    ASSERT_TRUE(Click(c.button));
    EXPECT_FALSE(Offered());
    EXPECT_EQ(Coins(), 7 + c.coins);
    EXPECT_EQ(TextAt("BgWin/Coins"), "$" + std::to_string(7 + c.coins));
    EXPECT_EQ(audio().TakeLabels(), std::vector<std::string>{"MakeCoinCollectButtonSound"});
    // Paid once: another call, by name or by a stray press, adds nothing.
    menu().ClickCollectEarnOffline();
    EXPECT_EQ(Coins(), 7 + c.coins);
  }
}

// An hour ahead gives a negative absence, and the later time is kept rather than pulled back to
// now.
TEST_F(OfflineEarnings, AStoredTimeAheadOfTheClockOffersNothingAndStays) {
  OpenAt(March5(), General(March5() + 3600));
  EXPECT_FALSE(Offered());
  EXPECT_EQ(Stored(), General(March5() + 3600));
}

// The clock goes back a day without touching the stored time, so on reaching 30 minutes past it
// only those 30 minutes pay, $300, not the day that was run through twice.
TEST_F(OfflineEarnings, AClockSetBackEarnsNothingUntilItPassesTheStoredTimeAgain) {
  OpenAt(March5() - 24 * 3600, General(March5()));
  EXPECT_FALSE(Offered());
  EXPECT_EQ(Stored(), General(March5()));
  ReopenAt(March5() + 30 * 60);
  EXPECT_EQ(TextAt("Offline/Score"), "$300");
}

// A jump of a year pays one ceiling, 2400, and moves the stored time a year ahead. Both returns,
// to 10 minutes and to 30 days, lie before it and pay nothing. Five minutes beyond the stored time
// pay 5 x 10 = $50.
TEST_F(OfflineEarnings, AClockSetFarForwardAndBackPaysOneCeilingAtMost) {
  const std::time_t year = 365 * 24 * 3600;
  OpenAt(March5() + year, General(March5()));
  EXPECT_EQ(TextAt("Offline/Score"), "$2400");
  ASSERT_TRUE(Click("Offline/Collect"));
  for (const std::time_t back : {std::time_t{10 * 60}, std::time_t{30 * 24 * 3600}}) {
    ReopenAt(March5() + back);
    EXPECT_FALSE(Offered());
  }
  EXPECT_EQ(Coins(), 2400);
  // Once real time reaches the forward clock's time, minutes count from there.
  ReopenAt(March5() + year + 5 * 60);
  EXPECT_EQ(TextAt("Offline/Score"), "$50");
}

TEST_F(OfflineEarnings, AnUnreadableStoredTimeStartsAgainFromNowWithoutStoppingTheStart) {
  // Besides plain garbage there are near misses: a month of 31, a 30 February, and an hour of 13
  // with PM. The single space is not empty, so OpenAt does store it.
  const char* unreadable[] = {"garbage",
                              " ",
                              "31/12/2024 10:00:00",
                              "2024-02-30 10:00:00",
                              "03/05/2024 13:07:09 PM",
                              "Tuesday, 5 March 2024 14:07:09"};
  for (const char* text : unreadable) {
    SCOPED_TRACE(text);
    OpenAt(March5(), text);
    EXPECT_FALSE(Offered());
    EXPECT_EQ(Stored(), General(March5()));
    // The rest of the start-up ran: the hook is found after its delay and a cast can begin.
    Seconds(0.3f);
    menu().clickRestart();
    EXPECT_TRUE(Shown("BgPlay"));
    bool logged = false;
    // The fallback must leave a log line naming the key, so the loss of the stored time can be
    // traced.
    for (const std::string& line : engine().log().TakeLines()) {
      logged = logged || line.find("keyDayLastPlay") != std::string::npos;
    }
    EXPECT_TRUE(logged);
  }
}

TEST_F(OfflineEarnings, OffersAndCollectsStopAtTheLargestCoinTotal) {
  // A rate so high that four hours of it pass the 32-bit range.
  OpenAt(March5(), "", kMaxCoins - 5);
  // 240 minutes x 20000000 is 4800000000, past the 32-bit limit, so the offer must stop at
  // 2147483647. Only 5 coins fit below the limit, so doubling and adding to the total have to
  // saturate too. The reload in ReopenAt has to keep the rate set here.
  manager().offlineEarnBegin = 20000000;
  ReopenAt(March5() + 5 * 3600);
  EXPECT_EQ(TextAt("Offline/Score"), "$" + std::to_string(kMaxCoins));
  ASSERT_TRUE(Click("Offline/Double"));
  EXPECT_EQ(Coins(), kMaxCoins);
}

TEST(OfflineOffer, SaturatesInsteadOfWrapping) {
  struct Case {
    std::int64_t minutes;
    std::int32_t rate;
    std::optional<std::int64_t> ceiling;
    std::int32_t offer;
  };
  // With no ceiling all 300 minutes pay 3000. 2^40 minutes x 10 still fits 64 bits but not 32,
  // whereas 2^40 times the largest rate comes close to 2^71 and overflows even 64 bits, so the
  // product cannot simply be computed first and clamped afterwards.
  const Case cases[] = {
      {300, 10, 240, 2400},
      {300, 10, std::nullopt, 3000},
      {240, kMaxCoins, 240, kMaxCoins},
      {std::int64_t{1} << 40, 10, std::nullopt, kMaxCoins},
      {std::int64_t{1} << 40, kMaxCoins, std::nullopt, kMaxCoins},
      {1, 0, 240, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OfflineOffer(c.minutes, c.rate, c.ceiling), c.offer) << c.minutes << " x " << c.rate;
  }
}

// A scene of its own with the stand-alone component: no ceiling, no sound, no redraw.
class OfflineEarnComponent : public GameFixture {
 protected:
  // The store survives a restart, so it is cleared first; otherwise coins collected in one case
  // would add to the next. Clock and stored time are set before the scene loads because the
  // component compares them at its start.
  void OpenAt(std::time_t now, const std::string& stored) {
    WriteScene("away", R"({"objects": [
      {"name": "GM", "components": [{"type": "CGameManager"}]},
      {"name": "Popup", "active": false, "children": [
        {"name": "Score", "components": [{"type": "Text"}]},
        {"name": "Collect", "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Double", "components": [{"type": "Image"}, {"type": "Button"}]}]},
      {"name": "Away", "components": [{"type": "OfflineEarn", "offlineEarnUI": "Popup",
        "textScore": "Popup/Score", "btCollect": "Popup/Collect",
        "btDoubleCollect": "Popup/Double"}]}]})");
    Engine& e = Start();
    e.store().DeleteAll();
    e.clock().Set(now);
    if (!stored.empty()) e.store().SetString(MyConstant::keyDayLastPlay, stored);
    e.LoadSceneNow("away");
    Frames(1);
  }
  // Within this fixture the name hides the free At that takes a date; March5 is a free function
  // and still uses that one.
  GameObject& At(const std::string& path) { return *engine().world().FindPath(path); }
  int Coins() { return engine().store().GetInt(MyConstant::keyCoin); }
};

TEST_F(OfflineEarnComponent, PaysEveryMinuteAwayAndWritesAMissingTimeInTheGeneralForm) {
  OpenAt(March5(), "");
  EXPECT_EQ(engine().store().GetString(MyConstant::keyDayLastPlay),
            FormatDateTime(Clock::ToLocal(March5())));
  EXPECT_FALSE(At("Popup").activeSelf());

  // The same five hours as in the play scene, but all 300 minutes count: 300 x 10 = 3000, or 6000
  // doubled. The stored text is in the AM/PM pattern, which the component must also be able to
  // read.
  struct Case {
    const char* button;
    int coins;
  };
  for (const Case& c : {Case{"Popup/Collect", 3000}, Case{"Popup/Double", 6000}}) {
    SCOPED_TRACE(c.button);
    OpenAt(March5() + 5 * 3600, "03/05/2024 02:07:09 PM");
    ASSERT_TRUE(At("Popup").activeSelf());
    EXPECT_EQ(At("Popup/Score").GetComponent<Text>()->text, "$3000");
    ASSERT_TRUE(At(c.button).GetComponent<gm::Button>()->Click());
    EXPECT_FALSE(At("Popup").activeSelf());
    EXPECT_EQ(Coins(), c.coins);
  }
}

}  // namespace
}  // namespace gm::test
