/*
 * Plays one generated scene at various saved levels and checks which spawner and which background
 * end up active, what gets logged, and that spawner data is fresh on each load. The scene text is
 * written once per test and then played or reloaded as often as the cases need. The checks lean on
 * Find giving null for an object that is not active, so presence by name stands for being switched
 * on.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/FishsHelp.h"
#include "game/levels/level_fixture.h"

namespace gm::test {

namespace {

// Twenty-five inactive spawners (with only their shared state: the spawn scripts are tested on
// their own), the level setup and three backgrounds, the third never to be shown.
class LevelSetup : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    std::string spawners;
    std::string list;
    for (int level = 1; level <= 25; ++level) {
      spawners += fmt::format(R"({{"name": "AddLevel{}", "active": false, "components": [
                                  {{"type": "FishsHelp", "arrayFishNotAbles": [4, 5],
                                    "isStartAddFish": true}}]}},)",
                              level);
      list += fmt::format(R"({}"AddLevel{}")", level > 1 ? ", " : "", level);
    }
    WriteScene("setup", R"({"objects": [)" + Services() + "," + spawners + R"(
      {"name": "Bg0", "active": false}, {"name": "Bg1", "active": false}, {"name": "Bg2"},
      {"name": "Setup", "components": [{"type": "CAddFishScript", "levels": [)" +
                            list + R"(]},
                                       {"type": "BackGroundScript",
                                        "bgs": ["Bg0", "Bg1", "Bg2"]}]}]})");
  }

  int ActiveSpawners() {
    int n = 0;
    for (int level = 1; level <= 25; ++level) {
      n += Find(fmt::format("AddLevel{}", level)) != nullptr;
    }
    return n;
  }
};

TEST_F(LevelSetup, OnlyTheSavedLevelsSpawnerWakesAndLevelsBelowTheFirstWakeNone) {
  const struct {
    int saved;
    int wakes;  // 0: none
  } cases[] = {{7, 7},
               {1, 1},
               {25, 25},
               {0, 0},
               {-3, 0},
               // Saves from when there were more levels play the last one.
               {26, 25},
               {30, 25}};
  for (const auto& c : cases) {
    // The highest level stays at 12 throughout, so the cases above it show that the saved level
    // alone picks the spawner.
    Play("setup", c.saved, 12);
    EXPECT_EQ(ActiveSpawners(), c.wakes ? 1 : 0) << "level " << c.saved;
    // For the cases that wake none this looks up "AddLevel0", a name the scene does not contain,
    // so null is the expected answer.
    GameObject* spawner = Find(fmt::format("AddLevel{}", c.wakes));
    ASSERT_EQ(spawner != nullptr, c.wakes != 0) << "level " << c.saved;
    if (!spawner) continue;
    // The scene data sets this flag to true, so false here means it was cleared while the level
    // was being set up.
    EXPECT_FALSE(spawner->GetComponent<FishsHelp>()->isStartAddFish)
        << "the start flag is down until the start panel raises it";
    EXPECT_EQ(spawner->GetComponent<FishsHelp>()->arrayFishNotAbles, std::vector<int>({4, 5}));
  }
}

TEST_F(LevelSetup, AnUnlockLastsForOnePlayOfTheLevel) {
  Play("setup", 7);
  FishsHelp& help = *Find("AddLevel7")->GetComponent<FishsHelp>();
  // Imitates an unlock by moving kind 4 from one list to the other, which leaves only 5 locked
  // until the reload restores both from the scene data.
  help.arrayFishAbles.push_back(4);
  help.arrayFishNotAbles.erase(help.arrayFishNotAbles.begin());
  engine().LoadSceneNow("setup");
  Frames(1);
  EXPECT_EQ(Find("AddLevel7")->GetComponent<FishsHelp>()->arrayFishNotAbles,
            std::vector<int>({4, 5}));
}

TEST_F(LevelSetup, LogsTheSavedAndHighestLevels) {
  Play("setup", 7, 12);
  const auto lines = engine().log().TakeLines();
  const auto at = std::find(lines.begin(), lines.end(), "levelnow : 7");
  ASSERT_NE(at, lines.end());
  ASSERT_NE(at + 1, lines.end());
  EXPECT_EQ(*(at + 1), "level max : 12");
}

TEST_F(LevelSetup, BackgroundChangesFromLevelTenAndTheRestStayHidden) {
  const struct {
    int level;
    const char* shown;
  } cases[] = {{1, "Bg0"}, {9, "Bg0"}, {10, "Bg1"}, {25, "Bg1"}, {0, "Bg0"}};
  for (const auto& c : cases) {
    Play("setup", c.level);
    for (const char* bg : {"Bg0", "Bg1", "Bg2"}) {
      // Bg2 starts out active in the scene, so its absence shows that the setup hides backgrounds
      // as well as showing one.
      EXPECT_EQ(Find(bg) != nullptr, std::string(bg) == c.shown) << bg << " at level " << c.level;
    }
  }
}

}  // namespace
}  // namespace gm::test
