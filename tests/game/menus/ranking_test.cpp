/*
 * Checks how level results are saved and shown. RecordLevelResult merges each result into one
 * string in the store, ReadLevelRecords parses it back, and the ranking board fills its rows from
 * it when its scene loads. SetUp writes a small scene with four rows, so the tests need no real
 * menu layout.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/menus/front/LevelRecords.h"
#include "game/menus/front_fixture.h"

namespace gm::test {
namespace {

class Ranking : public FrontFixture {
 protected:
  void SetUp() override {
    CopyFrontData();
    std::string rows, best, marks;
    for (int k = 1; k <= 4; ++k) {
      // Doubled braces come out of fmt as single ones. Each row starts with a comma because the
      // Summary object stands before it in the list.
      rows += fmt::format(R"(,{{"name": "Best{0}", "components": [{{"type": "Text"}}]}},
                             {{"name": "Won{0}", "active": false}})",
                          k);
      best += fmt::format(R"({}"Best{}")", k > 1 ? "," : "", k);
      marks += fmt::format(R"({}"Won{}")", k > 1 ? "," : "", k);
    }
    WriteScene("MainMenu",
               R"({"objects": [{"name": "Summary", "components": [{"type": "Text"}]})" + rows + R"(,
      {"name": "Board", "components": [{"type": "MenuRankingScript", "bestTexts": [)" +
                   best + R"(], "wonMarks": [)" + marks + R"(], "textSummary": "Summary"}]}]})");
    Start();
  }
};

TEST_F(Ranking, RecordsKeepTheBestTallyTheLatestGoalAndWhetherEverWon) {
  // Level 2 keeps the best of 300, 650 and 120, the last goal 550, the one win and a count of 3
  // results. Level 1 shows that a first result below zero is kept as it is.
  RecordLevelResult(store(), 2, 300, 500, false);
  RecordLevelResult(store(), 2, 650, 500, true);
  RecordLevelResult(store(), 2, 120, 550, false);
  RecordLevelResult(store(), 1, -40, 100, false);
  RecordLevelResult(store(), 0, 999, 1, true);  // no such level
  const auto records = ReadLevelRecords(store());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records.at(2), (LevelRecord{650, 550, true, 3}));
  EXPECT_EQ(records.at(1), (LevelRecord{-40, 100, false, 1}));
  Start();  // kept across runs
  EXPECT_EQ(ReadLevelRecords(store()).size(), 2u);
}

TEST_F(Ranking, DamagedEntriesAreLeftOutAndOverwrittenByTheNextResult) {
  // An entry is level:best:goal:won:count, and entries are parted by semicolons. It is dropped for
  // a wrong number of fields, a field that is no number or too large, or a won flag of 2; a second
  // entry for the same level counts as damage. Good entries beside a bad one survive.
  const struct {
    const char* text;
    std::size_t kept;
    bool damaged;
  } cases[] = {{"1:5:9:1:2", 1, false},
               {"", 0, false},
               {"1:5:9:1:2;junk", 1, true},
               {"1:5:9:2:1", 0, true},
               {"1:5:9:1", 0, true},
               {"1:5:9:1:2:7", 0, true},
               {"x:5:9:1:2", 0, true},
               {"1::9:1:2", 0, true},
               {"1:5:9:1:2;;", 1, true},
               {"99999999999:1:1:1:1", 0, true},
               {"1:5:9:1:2;1:6:9:0:1", 1, true}};
  for (const auto& c : cases) {
    store().SetString(kLevelRecordsKey, c.text);
    bool damaged = false;
    EXPECT_EQ(ReadLevelRecords(store(), &damaged).size(), c.kept) << c.text;
    EXPECT_EQ(damaged, c.damaged) << c.text;
  }
  store().SetString(kLevelRecordsKey, "garbage");
  RecordLevelResult(store(), 3, 10, 20, false);
  EXPECT_EQ(store().GetString(kLevelRecordsKey), "3:10:20:0:1");
}

TEST_F(Ranking, TheBoardShowsEachLevelsBestAndTheLevelsWon) {
  RecordLevelResult(store(), 1, 340, 300, true);
  RecordLevelResult(store(), 3, 120, 600, false);
  // Loaded again because the results were recorded after the first start.
  engine().LoadSceneNow("MainMenu");
  Frames(1);
  EXPECT_EQ(TextOf("Best1"), "340 / 300");
  EXPECT_EQ(TextOf("Best2"), "–");
  EXPECT_EQ(TextOf("Best3"), "120 / 600");
  EXPECT_TRUE(At("Won1").activeSelf());
  EXPECT_FALSE(At("Won3").activeSelf());
  // The 4 counts the board's rows; only two levels have records.
  EXPECT_EQ(TextOf("Summary"), "1 of 4 levels won");
}

}  // namespace
}  // namespace gm::test
