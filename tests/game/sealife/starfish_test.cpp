/*
 * Checks starfish from a single star up to the real play scene: how it rises and leaves, how the
 * hook takes it, how the spawner paces new ones and which saved levels have them. The `Starfish`
 * tests place a star or a spawner in the scene of their base fixture and advance it by counted
 * steps, taking speeds, bounds and intervals from the scripts themselves. `StarfishAtSea` instead
 * runs the game's own data and opens its panels in order. The hook's fish count is a static
 * member, so it outlives any one engine.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/sealife/CAddSaoBien.h"
#include "game/sealife/CSaoBien.h"
#include "game/sealife/pickup_scene.h"

namespace gm::test {
namespace {

using Labels = std::vector<std::string>;

class Starfish : public PickupScene {};

TEST_F(Starfish, RisesAtItsSpeedAndLeavesOnTheFirstFramePastTheTop) {
  Load();
  GameObject& star = Put("SaoBien", Vec3(5, -6, -1));
  const CSaoBien& script = *star.GetComponent<CSaoBien>();
  const float speed = script.speed, maxY = script.maxY;
  ASSERT_GT(speed, 0);
  Steps(50);
  // Fifty steps should add up to one second, so the rise equals `speed`; the tolerance is for
  // accumulated rounding.
  EXPECT_NEAR(star.transform().position().y, -6 + speed, 0.05f);
  EXPECT_EQ(star.transform().position().x, 5);
  // `y` keeps the last height seen while the star existed, because `star` must not be read once it
  // is gone. At speed 1 with steps of 0.02 and a top of 4, that height must lie above 3.98 and at
  // most at 4.
  float y = star.transform().position().y;
  while (Count("SaoBien(Clone)") > 0) {
    y = star.transform().position().y;
    Steps(1);
  }
  EXPECT_LE(y, maxY);
  EXPECT_GT(y + speed * kStep, maxY);
}

TEST_F(Starfish, ARisingHookTakesItEvenWhenFullAndItLandsForItsScore) {
  Load();
  CSaoBien& star = Put<CSaoBien>("SaoBien", Vec3(0, -4, -1));
  // Standing still keeps the star in the hook's path both down and up.
  star.speed = 0;
  // Copied now, since the star is gone by the time the tally is compared.
  const int score = star.score;
  ASSERT_GT(score, 0);
  hook->BeginFishing();
  ASSERT_TRUE(RunUntilAction(TypeAction::KeoCau));
  EXPECT_EQ(star.action, SaoBienAction::moveUp) << "passed by on the way down";
  LuoiCauScript::numberFishNow = 3;  // full
  // The result is dropped: this call clears the sounds of the drop, so the exact comparison below
  // sees the catch alone.
  Sounds();
  ASSERT_TRUE(RunUntil([&] { return star.action == SaoBienAction::moveLuoiCau; }));
  EXPECT_EQ(Sounds(), Labels{"MakeCatchFishSound"});
  EXPECT_EQ(LuoiCauScript::numberFishNow, 3) << "no room taken";
  EXPECT_EQ(hook->velocity, Vec3(0, 1, 0)) << "the hook's course is its own";
  Steps(1);
  EXPECT_EQ(star.transform().position(), HookAt()) << "riding up";
  ASSERT_TRUE(RunUntilAction(TypeAction::Nghi));
  // The line comes to rest before the star lands, so the tally is read only after the star has
  // disappeared.
  ASSERT_TRUE(RunUntil([&] { return Count("SaoBien(Clone)") == 0; }));
  EXPECT_EQ(gamePlay->cast.tally(), score);
  EXPECT_TRUE(boat->ableMove);
  const Labels sounds = Sounds();
  EXPECT_THAT(sounds, testing::Contains("MakeDopMoiItemSound"));
  bool text = false;
  // Looks only at the canvas's direct children; a score of 40 would have to read "+$40".
  for (GameObject* child : Object("Canvas").children()) {
    if (Text* t = child->GetComponent<Text>()) text = text || t->text == fmt::format("+${}", score);
  }
  EXPECT_TRUE(text) << "level play shows what it earned";
}

TEST_F(Starfish, TheSpawnerLetsOneInEachIntervalInsideItsBox) {
  Load(R"({"template": "SaoBienSpawner", "name": "spawner"})");
  CAddSaoBien& spawner = *Object("spawner").GetComponent<CAddSaoBien>();
  const int interval = static_cast<int>(spawner.timeAddSaoBien / kStep);
  // Keeps the step counts below, `interval - 3` and `interval - 6`, positive.
  ASSERT_GT(interval, 10);
  Steps(interval * 2);
  EXPECT_EQ(Count("SaoBien(Clone)"), 0) << "none until the level lets it loose";
  // Begun twice on purpose: the counts below would not match if the second call added another run
  // of stars. The 40 must come back as each star's score.
  spawner.Begin(spawner.firstLevel, 40);
  spawner.Begin(spawner.firstLevel, 40);
  Steps(interval - 3);
  EXPECT_EQ(Count("SaoBien(Clone)"), 0) << "none before the first interval";
  // The checks fall three frames after each multiple of the interval: `interval - 3` plus 6 gives
  // `interval + 3`, then `interval - 6` and 6 more give `2 * interval + 3`. The margin absorbs the
  // truncation of `interval`.
  for (int n = 1; n <= 3; ++n) {
    Steps(6);
    const std::vector<GameObject*> stars = world().FindAllNamed("SaoBien(Clone)", true);
    // Earlier stars must still be rising, so the count grows by exactly one each round.
    ASSERT_EQ(stars.size(), static_cast<std::size_t>(n));
    const Vec3 p = stars.back()->transform().position();
    EXPECT_GE(p.x, spawner.minX);
    EXPECT_LE(p.x, spawner.maxX);
    EXPECT_GE(p.y, spawner.minY - 1) << "drawn in its band (and risen a few frames)";
    EXPECT_LE(p.y, spawner.maxY + 1);
    EXPECT_EQ(p.z, -1);
    EXPECT_EQ(stars.back()->GetComponent<CSaoBien>()->score, 40);
    Steps(interval - 6);
  }
}

TEST_F(Starfish, ASpawnerWithoutATemplateOrAnIntervalStopsWithItsFieldNamed) {
  struct Row {
    std::string fields;
    std::string named;
  };
  const Row rows[] = {{R"("timeAddSaoBien": 0)", "timeAddSaoBien"},
                      {R"("timeAddSaoBien": -3)", "timeAddSaoBien"},
                      {R"("saoBienPrefab": null)", "saoBienPrefab"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fields);
    try {
      // The row's field is spliced into the component's entry beside the template, so just that
      // one value differs from the template's.
      Load(R"({"template": "SaoBienSpawner", "name": "spawner",
               "components": [{"type": "CAddSaoBien", )" +
           r.fields + "}]}");
      // Records the failure without leaving the loop, so the remaining rows still run.
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      const std::string message = e.what();
      EXPECT_THAT(message, testing::HasSubstr("CAddSaoBien." + r.named)) << message;
      EXPECT_THAT(message, testing::HasSubstr("\"spawner\"")) << message;
    }
  }
}

// The real play scene: starfish come with the sea floor, from the first level with clams, once
// play has begun, and each is worth a fish of the level's first slot.
class StarfishAtSea : public GameFixture {
 protected:
  static constexpr float kStep = 0.02f;
  // Must be set before `Start()`, which takes the data folder from it.
  void SetUp() override { useGameData = true; }
  bool Tap(World& world, const char* path) {
    return world.FindPath(path)->GetComponent<Button>()->Click();
  }
};

TEST_F(StarfishAtSea, ComeWithTheSeaFloorWorthAFishOfTheLevel) {
  // Levels 8 and 9 are the two sides of the threshold; 25 shows that the worth follows the level.
  // `worth` is not read where there are no starfish.
  const struct {
    int level;
    bool starfish;
    int worth;  // Fish of slot 1
  } cases[] = {{1, false, 0}, {8, false, 0}, {9, true, 50}, {25, true, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("level {}", c.level));
    LuoiCauScript::numberFishNow = 0;
    Engine& e = Start();
    // Every case reopens the same save file, so the previous case's values are cleared before the
    // level is set, and both come before the scene loads.
    e.store().DeleteAll();
    e.store().SetInt(MyConstant::keyLevelNow, c.level);
    e.store().SetInt(MyConstant::keyLevelMax, c.level);
    e.LoadSceneNow("test");
    World& world = e.world();
    const CAddSaoBien* spawner = world.FindPath("SaoBienSpawner")->GetComponent<CAddSaoBien>();
    const int interval = static_cast<int>(spawner->timeAddSaoBien / kStep);
    Frames(interval * 2, kStep);
    EXPECT_TRUE(world.FindAllNamed("SaoBien(Clone)", true).empty())
        << "the start panel holds the sea";
    ASSERT_TRUE(Tap(world, "Canvas/BgStartLevel/Panel/btStart"));
    Frames(interval * 2, kStep);
    EXPECT_TRUE(world.FindAllNamed("SaoBien(Clone)", true).empty())
        << "the upgrade board holds the sea";
    // Out on a cast the sea runs.
    world.FindPath("Canvas/BgWin")->SetActive(false);
    // Long enough for the first star and too short for a second; the five extra frames allow for
    // rounding.
    Frames(interval + 5, kStep);
    const std::vector<GameObject*> stars = world.FindAllNamed("SaoBien(Clone)", true);
    if (!c.starfish) {
      EXPECT_TRUE(stars.empty());
      continue;
    }
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->GetComponent<CSaoBien>()->score, c.worth);
    const float y = stars[0]->transform().position().y;
    EXPECT_LT(y, spawner->maxY + 1) << "in the deep";
    // Half a second at 0.02 a frame.
    Frames(25, kStep);
    EXPECT_GT(stars[0]->transform().position().y, y) << "rising";
  }
}

}  // namespace
}  // namespace gm::test
