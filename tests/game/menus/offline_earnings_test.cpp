#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <regex>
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
std::time_t At(const LocalDateTime& t) { return Clock::FromLocal(t); }
std::time_t March5() { return At(kMarch5); }
std::string General(std::time_t t) { return FormatDateTime(Clock::ToLocal(t)); }

class OfflineEarnings : public PlayMenuScene {
 protected:
  // The play scene opens at `now` with keyDayLastPlay as given (none when empty) and the
  // offline-earnings track at its first step (10 coins a minute).
  void OpenAt(std::time_t now, const std::string& stored, std::int32_t coins = 0) {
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
  bool Offered() { return Shown("Offline"); }
};

TEST_F(OfflineEarnings, FirstStartStoresNowInTheUsPatternAndOffersNothing) {
  OpenAt(March5(), "");
  // With the zone's offset from UTC, so that the text names one moment.
  EXPECT_TRUE(std::regex_match(Stored(), std::regex(R"(03/05/2024 02:07:09 PM [+-]\d\d:\d\d)")))
      << Stored();
  EXPECT_FALSE(Offered());
  // That first text reads back: an hour later the hour is offered.
  ReopenAt(March5() + 3600);
  EXPECT_TRUE(Offered());
  EXPECT_EQ(TextAt("Offline/Score"), "$600");
}

// The device's time zone for as long as it lives, in POSIX rules (no zone files needed).
class DeviceZone {
 public:
  explicit DeviceZone(const char* zone) {
    if (const char* before = std::getenv("TZ")) before_ = before;
    MoveTo(zone);
  }
  ~DeviceZone() {
    if (before_) {
      setenv("TZ", before_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  DeviceZone(const DeviceZone&) = delete;
  DeviceZone& operator=(const DeviceZone&) = delete;
  void MoveTo(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  std::optional<std::string> before_;
};

TEST_F(OfflineEarnings, AZoneChangePaysOnlyTheMinutesThatPassed) {
  // Ten minutes after the last offer the device flies from UTC-12 to UTC+14: the wall clock
  // jumps a day and two hours ahead, time does not.
  {
    DeviceZone zone("<-12>12");
    const std::time_t start = March5();
    OpenAt(start, General(start - 3600));
    ASSERT_TRUE(Offered());
    ASSERT_TRUE(Click("Offline/Collect"));
    zone.MoveTo("<+14>-14");
    ReopenAt(start + 10 * 60);
    EXPECT_EQ(TextAt("Offline/Score"), "$100");
  }
  // New York's autumn hour comes twice: 01:30 summer time, then 30 minutes later 01:00
  // standard time, and 30 minutes paid as 30.
  DeviceZone zone("EST5EDT,M3.2.0,M11.1.0");
  const std::time_t summerHalfPastOne = Clock::FromLocal({2024, 11, 3, 1, 30, 0, -4 * 60});
  OpenAt(summerHalfPastOne, General(summerHalfPastOne - 3600));
  ASSERT_TRUE(Click("Offline/Collect"));
  ReopenAt(summerHalfPastOne + 30 * 60);
  EXPECT_EQ(Clock::ToLocal(summerHalfPastOne + 30 * 60).hour, 1);
  EXPECT_EQ(TextAt("Offline/Score"), "$300");
  // A text written before the offset was kept is read in the zone of the day: of the two
  // moments of a repeated hour the later, so it never pays minutes that did not pass.
  const std::time_t winterHalfPastOne = summerHalfPastOne + 3600;
  OpenAt(winterHalfPastOne + 30 * 60, "2024-11-03 01:30:00");
  EXPECT_EQ(TextAt("Offline/Score"), "$300");
  OpenAt(winterHalfPastOne + 30 * 60, "11/03/2024 01:30:00 AM");
  EXPECT_EQ(TextAt("Offline/Score"), "$300");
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

// The game's own play scene: the offer counts the minutes since the last one, whether the
// player was away or playing elsewhere in the game, and its words claim nothing more.
class OfflinePopupWords : public GameFixture {
 protected:
  void SetUp() override { useGameData = true; }
};

TEST_F(OfflinePopupWords, SayWhatHappened) {
  Engine& e = Start();
  e.store().DeleteAll();
  e.store().SetInt(MyConstant::keyFirstTimeAskAge, 1);
  e.store().SetInt(MyConstant::Key_Language, 3);
  e.store().SetInt(MyConstant::Key_LanguageChosen, 1);
  e.clock().Set(March5());
  e.store().SetString(MyConstant::keyDayLastPlay, General(March5() - 45 * 60));
  e.LoadSceneNow("test");
  Frames(2);
  auto text = [&](const char* path) {
    GameObject* o = e.world().FindPath(std::string("Canvas/popupOfflineEarn/Panel/") + path);
    return o ? o->GetComponent<Text>()->text : std::string("(no ") + path + ")";
  };
  ASSERT_TRUE(e.world().FindPath("Canvas/popupOfflineEarn")->activeSelf());
  EXPECT_EQ(text("Title"), "Offline earnings");
  EXPECT_EQ(text("Text"), "Your boat kept fishing:");
  EXPECT_EQ(text("Score"), "$450");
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
