#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "game/levels/FishsHelp.h"
#include "game/levels/GamePlayScript.h"
#include "game/levels/LevelSpawnScript.h"
#include "game/levels/level_fixture.h"
#include "game/sealife/CFishScript.h"

namespace gm::test {
namespace {

// The game's own spawners and fish kinds, woken the way the play scene wakes them.
class LevelData : public LevelFixture {
 protected:
  static constexpr int kLevels = 25;
  static constexpr int kFirstDuckLevel = 14;

  void SetUp() override {
    LevelFixture::SetUp();
    CopyGameData({"templates", "art"});
    std::string spawners;
    std::string list;
    for (int level = 1; level <= kLevels; ++level) {
      // The duck is a scene object the spawners of the later levels point at.
      spawners += level < kFirstDuckLevel
                      ? fmt::format(R"({{"template": "AddLevel{}"}},)", level)
                      : fmt::format(R"({{"template": "AddLevel{0}", "components": [
                          {{"type": "CAddFishLevel{0}", "vitTroi": "vitTroi"}}]}},)",
                                    level);
      list += fmt::format(R"({}"AddLevel{}")", level > 1 ? ", " : "", level);
    }
    WriteScene("levels", R"({"objects": [)" + Services() + "," + spawners + R"(
      {"name": "vitTroi", "active": false},
      {"name": "GamePlay", "components": [{"type": "GamePlayScript"}]},
      {"name": "Setup", "components": [{"type": "CAddFishScript", "levels": [)" +
                             list + "]}]}]}");
  }

  // The first fish of every slot, released by the start flag.
  std::vector<const CFishScript*> StartLevel(int level) {
    Play("levels", level);
    GameObject* spawner = Find(fmt::format("AddLevel{}", level));
    spawner->GetComponent<FishsHelp>()->isStartAddFish = true;
    Frames(1);
    std::vector<const CFishScript*> first;
    const int slots = spawner->GetComponent<LevelSpawnScript>()->shape().fishSlots;
    for (int k = 1; k <= slots; ++k) {
      GameObject* fish = Find(fmt::format("100{}", k));
      first.push_back(fish ? fish->GetComponent<CFishScript>() : nullptr);
    }
    return first;
  }

  LevelSpawnScript& Spawner(int level) {
    return *Find(fmt::format("AddLevel{}", level))->GetComponent<LevelSpawnScript>();
  }
  int Locked(int level) {
    const auto* help = Find(fmt::format("AddLevel{}", level))->GetComponent<FishsHelp>();
    return static_cast<int>(help->arrayFishNotAbles.size());
  }
};

TEST_F(LevelData, EveryLevelSetsItsGoalAndReleasesItsFishKinds) {
  for (int level = 1; level <= kLevels; ++level) {
    const auto fish = StartLevel(level);
    const int goal = Find("GamePlay")->GetComponent<GamePlayScript>()->scoreMax;
    EXPECT_GT(goal, 0) << "level " << level;
    for (std::size_t k = 0; k < fish.size(); ++k) {
      ASSERT_NE(fish[k], nullptr) << "level " << level << " slot " << k + 1;
      EXPECT_GT(fish[k]->score, 0);
      EXPECT_LT(fish[k]->minY, fish[k]->maxY);
      const int above = Spawner(level).shape().bigFishAbove[k];
      EXPECT_EQ(fish[k]->isBigFish, above != kNoBigFish && Locked(level) > above)
          << "level " << level << " slot " << k + 1 << ": big while its kind is locked";
    }
  }
}

// The tuning the levels are built on: the first level is won in a few casts of the hook the
// game starts with, the fifth needs upgrades, and each goal asks more than the one before.
TEST_F(LevelData, GoalsGrowFromAFewStartingCastsToNeedingUpgrades) {
  constexpr int kStartingCasts = 4;
  int lastGoal = 0;
  for (int level = 1; level <= kLevels; ++level) {
    const auto fish = StartLevel(level);
    const int goal = Find("GamePlay")->GetComponent<GamePlayScript>()->scoreMax;
    CGameManager& gm = manager();
    const auto reach = static_cast<float>(gm.GetLengthHock());
    int best = 0;
    for (const CFishScript* f : fish) {
      if (!f->isBigFish && f->maxY >= reach) best = std::max(best, f->score);
    }
    const int startingCasts = kStartingCasts * best * gm.GetHockSize();
    if (level == 1) {
      EXPECT_LE(goal, startingCasts) << "the first level is won without upgrades";
    }
    if (level == 5) {
      EXPECT_GT(goal, startingCasts) << "the fifth level needs upgrades";
    }
    EXPECT_GT(goal, lastGoal) << "level " << level;
    lastGoal = goal;
  }
}

// A first session that teaches: the first level swims within the starting line's reach, so the
// first cast meets fish, and two or three casts of the starting hook reach its goal.
TEST_F(LevelData, TheFirstLevelsFishAreInReachAndItsGoalTakesTwoOrThreeCasts) {
  StartLevel(1);
  CGameManager& gm = manager();
  const auto reach = static_cast<float>(gm.GetLengthHock());
  int cheapest = std::numeric_limits<int>::max();
  for (int second = 0; second < 30; ++second) {
    for (GameObject* f : engine().world().FindAllWithTag("fish")) {
      const auto* fish = f->GetComponent<CFishScript>();
      EXPECT_GT(f->transform().position().y, reach + 2) << f->name() << " at " << second << " s";
      EXPECT_GT(fish->minY, reach) << "it swims where the line reaches";
      cheapest = std::min(cheapest, fish->score);
    }
    Frames(50, 0.02f);
  }
  const int goal = Find("GamePlay")->GetComponent<GamePlayScript>()->scoreMax;
  const int fullCast = cheapest * gm.GetHockSize();
  EXPECT_GT(goal, fullCast) << "more than one cast";
  EXPECT_LE(goal, 2 * fullCast) << "two full casts of the cheapest fish reach it";
}

}  // namespace
}  // namespace gm::test
