/*
 * Drives the level spawners through written JSON scenes and checks which fish they release, when,
 * where and with which settings. Level() writes a scene with one spawner beside a FishsHelp and
 * plays it. Raising isStartAddFish on that FishsHelp and running a frame starts the releases,
 * which the tests then find by object name or by tag. Slot data is built as JSON text by Slots()
 * and altered by With(), so a level must be built before help() or RaiseFlag() can reach it. The
 * last tests load faulty data and check the DataError that stops them.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "game/levels/FishsHelp.h"
#include "game/levels/GamePlayScript.h"
#include "game/levels/LevelSpawnScript.h"
#include "game/levels/level_fixture.h"
#include "game/sealife/CFishScript.h"

namespace gm::test {

// The shared spawn machinery at its widest: ten slots, a scaled first slot and two thresholds.
class TenSlotSpawner : public LevelSpawnScript {
 public:
  static constexpr std::string_view kTypeName = "TenSlotSpawner";
  // A pair in bigFishAbove is a slot and a number of locked kinds that must be exceeded. {7, 3}
  // makes slot 7 big from four locked kinds on, and {10, 0} makes slot 10 big from one.
  static constexpr LevelShape kShape =
      LevelShape{.fishSlots = 10, .slot1Scale = 0.8f, .bigFishAbove = BigFish({{7, 3}, {10, 0}})};
  static void Describe(TypeBuilder<TenSlotSpawner>& t) { DescribeLevelSpawnScript(t); }
  TenSlotSpawner() : LevelSpawnScript(kShape) {}
};

namespace {

// One level spawner, woken by the level setup as in the play scene.
class SpawnScript : public LevelFixture {
 protected:
  // The scene names its components by type string, so TenSlotSpawner has to be registered before a
  // scene that uses it is read.
  void RegisterTypes(TypeRegistry& types) override {
    LevelFixture::RegisterTypes(types);
    types.Register<TenSlotSpawner>();
  }
  void SetUp() override {
    LevelFixture::SetUp();
    // A swim box wider than the release edges, so that no fish turns during a test.
    WriteTemplate("Fish", R"({"tag": "fish", "scale": [1.5, 1.5, 1],
        "components": [{"type": "CFishScript", "minX": -20, "maxX": 20, "minY": -20, "maxY": -5}]})");
    WriteTemplate("BigFish", R"({"tag": "fish", "components": [{"type": "CFishScript",
        "isBigFish": true}]})");
    // Has no CFishScript on purpose: the spawner must refuse it when it tries to release one.
    WriteTemplate("Rock", R"({"components": []})");
  }

  // `slots` holds the spawn script's slot fields; `locked` the kinds still locked.
  void Level(int level, const std::string& slots, const std::string& locked = "[]",
             std::string type = "") {
    if (type.empty()) type = fmt::format("CAddFishLevel{}", level);
    std::string list;
    // Pads the levels array so that the level's object stands at index level - 1: level 4 gives
    // three nulls, then "AddLevel4".
    for (int i = 1; i < level; ++i) list += "null, ";
    // Only the parts inside fmt::format double their braces; the plain raw strings around them go
    // out as they are. The slots text is passed as an argument, so its own braces and brackets
    // need no doubling.
    WriteScene("level", R"({"objects": [)" + Services() + R"(,
      {"name": "GamePlay", "components": [{"type": "GamePlayScript"}]},
      {"name": "Setup", "components": [{"type": "CAddFishScript", "levels": [)" +
                            list +
                            fmt::format(R"("AddLevel{}"]}}]}},
      {{"name": "AddLevel{}", "active": false, "components": [
        {{"type": "{}", "score": 150, {}}},
        {{"type": "FishsHelp", "arrayFishAbles": [1, 2], "arrayFishNotAbles": {}}}]}}]}})",
                                        level, level, type, slots, locked));
    Play("level", level);
  }
  // The default slot fields of `n` slots: `count` fish each, every `interval` seconds.
  static std::string Slots(int n, int count, int interval, const std::string& prefab = "Fish") {
    std::string out;
    for (int k = 1; k <= n; ++k) {
      // The lowest speed of slot k is k itself, so a fish's speedMin tells which slot's data it
      // was given.
      out += fmt::format(R"({}"fish{}Prefab": "{}", "numberFish{}": {}, "timeAddFish{}": {},
                            "speedsFish{}": [{}, 0.5])",
                         k > 1 ? ", " : "", k, prefab, k, count, k, interval, k, k);
    }
    return out;
  }

  // `slots` with one field given another value (a key may be given once in an object).
  static std::string With(const std::string& slots, const std::string& field,
                          const std::string& value) {
    // `value` is JSON text, so a string needs its own quotes, as in "\"BigFish\"". The fields are
    // wrapped in braces to parse as an object, and the outer braces are cut off again after the
    // dump.
    nlohmann::json fields = nlohmann::json::parse("{" + slots + "}");
    fields[field] = nlohmann::json::parse(value);
    const std::string text = fields.dump();
    return text.substr(1, text.size() - 2);
  }

  FishsHelp& help(int level) {
    return *Find(fmt::format("AddLevel{}", level))->GetComponent<FishsHelp>();
  }
  // One frame is enough for the spawner to take the flag and release the first fish of its slots.
  void RaiseFlag(int level) {
    help(level).isStartAddFish = true;
    Frames(1);
  }
  // A released fish is named 100 followed by its slot number: 1002 for slot 2, 10010 for slot 10.
  std::vector<GameObject*> Released(int slot) {
    return engine().world().FindAllNamed(fmt::format("100{}", slot), true);
  }
  int AllReleased() { return static_cast<int>(engine().world().FindAllWithTag("fish").size()); }
};

TEST_F(SpawnScript, StartSetsTheGoalAndNothingSwimsUntilTheStartFlag) {
  Level(1, Slots(2, 3, 1));
  EXPECT_EQ(Find("GamePlay")->GetComponent<GamePlayScript>()->scoreMax, 150);
  Seconds(30);
  engine().SetTimeScale(0);
  Seconds(30);
  EXPECT_EQ(AllReleased(), 0) << "however long the start panel stays open";
  engine().SetTimeScale(1);
  RaiseFlag(1);
  EXPECT_EQ(Released(1).size(), 1u);
  EXPECT_EQ(Released(2).size(), 1u);
  // The spawner lowers the flag once it has acted on it; otherwise the next frame would start the
  // slots again.
  EXPECT_FALSE(help(1).isStartAddFish);
}

TEST_F(SpawnScript, FishComeInAtASideEdgeAtAWholeDepthWithTheirSlotSpeeds) {
  // The bounds are -9 and 9 across and -30.8 to -4.5 deep: whole depths -30 to -5.
  Level(1, Slots(2, 40, 0));
  RaiseFlag(1);
  // With an interval of 0, these 45 frames and the one in RaiseFlag must be enough for all 40 fish
  // of a slot.
  Frames(45);
  // Gathered over the 80 fish of both slots, since one fish can show only one side.
  bool left = false, right = false;
  for (int slot : {1, 2}) {
    const auto fish = Released(slot);
    ASSERT_EQ(fish.size(), 40u);
    for (GameObject* f : fish) {
      const Vec3 p = f->transform().position();
      ASSERT_TRUE(p.x == -9 || p.x == 9) << p.x;
      left |= p.x == -9;
      right |= p.x == 9;
      EXPECT_EQ(p.y, std::trunc(p.y));
      EXPECT_GE(p.y, -30);
      EXPECT_LE(p.y, -5);
      EXPECT_EQ(p.z, -1);
      const auto* script = f->GetComponent<CFishScript>();
      EXPECT_EQ(script->speedMin, slot);
      EXPECT_EQ(script->speedChange, 0.5f);
      EXPECT_EQ(f->transform().localScale(), Vec3(1.5f, 1.5f, 1)) << "scale 1 keeps the template's";
    }
  }
  EXPECT_TRUE(left && right);
  auto& level = *Find("AddLevel1")->GetComponent<LevelSpawnScript>();
  // fishSlots counts from 0 while addFish counts from 1, so this changes the slot released on the
  // next line.
  level.fishSlots[0].speeds = {3.5f, 1};
  level.addFish(1);
  // No frame runs between the release and this check, so the fish has not started yet. back()
  // takes the newest fish, as the search lists them in order of release.
  const auto* fresh = Released(1).back()->GetComponent<CFishScript>();
  EXPECT_EQ(fresh->speed, 3.5f) << "the speed is the lowest speed until the fish starts";
}

// The first fish comes before the count is looked at, so counts of 0 and -2 still give one. A
// count of 3 every 4 seconds gives fish at 0, 4 and 8 seconds, and the checks sit just before and
// after those moments.
TEST_F(SpawnScript, ASlotReleasesItsCountAtItsIntervalAndAtLeastOne) {
  const struct {
    int count, interval;
    std::vector<std::pair<float, std::size_t>> at;  // game seconds after the start, released
  } cases[] = {
      {3, 4, {{0, 1}, {3.9f, 1}, {4.1f, 2}, {8.1f, 3}, {30, 3}}},
      {0, 4, {{0, 1}, {30, 1}}},
      {-2, 1, {{0, 1}, {30, 1}}},
      {1, 2, {{0, 1}, {30, 1}}},
  };
  for (const auto& c : cases) {
    Level(3, Slots(3, c.count, c.interval));
    RaiseFlag(3);
    float now = 0;
    for (const auto& [t, n] : c.at) {
      // The table holds times since the start, so only the difference is run: from 3.9 to 4.1 is
      // 0.2 seconds.
      Seconds(t - now);
      now = t;
      EXPECT_EQ(Released(2).size(), n) << "count " << c.count << " at " << t << " s";
    }
    // The routine of slot 2 has to end with its last fish, not go on waiting without releasing.
    EXPECT_FALSE(Find("AddLevel3")->GetComponent<LevelSpawnScript>()->IsRoutineRunning("Do2"));
  }
}

TEST_F(SpawnScript, ReleasesFollowGameTimeAndHoldWhileTheClockStands) {
  Level(1, Slots(2, 5, 2));
  RaiseFlag(1);
  engine().SetTimeScale(0);
  Seconds(10);
  EXPECT_EQ(Released(1).size(), 1u);
  engine().SetTimeScale(1);
  Seconds(2.1f);
  EXPECT_EQ(Released(1).size(), 2u);
}

TEST_F(SpawnScript, LevelTwoLogsEveryTimedRelease) {
  Level(2, Slots(3, 2, 1));
  // Empties the log first, so that lines written while loading are not counted.
  engine().log().TakeLines();
  RaiseFlag(2);
  Seconds(1.5f);
  const auto lines = engine().log().TakeLines();
  // Three slots release two fish each, at 0 and 1 second, which makes six lines within the 1.5
  // seconds; the immediate first releases log too.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "hai giay"), 6);
  Find("AddLevel2")->GetComponent<LevelSpawnScript>()->addFish(1);
  EXPECT_TRUE(engine().log().TakeLines().empty()) << "a release called by name logs nothing";
}

TEST_F(SpawnScript, LevelsFourAndFiveReleaseBigFishInSlotThreeWhileAnyKindIsLocked) {
  for (const int level : {4, 5}) {
    for (const char* locked : {"[]", "[6]", "[6, 7]"}) {
      // Slot 2 gets a template that is already big, to show that a slot without a threshold leaves
      // the flag alone instead of clearing it.
      Level(level, With(Slots(3, 2, 1), "fish2Prefab", R"("BigFish")"), locked);
      RaiseFlag(level);
      const bool big = std::string(locked) != "[]";
      EXPECT_EQ(Released(3).front()->GetComponent<CFishScript>()->isBigFish, big)
          << "level " << level << " locked " << locked;
      EXPECT_FALSE(Released(1).front()->GetComponent<CFishScript>()->isBigFish);
      EXPECT_TRUE(Released(2).front()->GetComponent<CFishScript>()->isBigFish)
          << "a slot without the rule keeps its template's flag";
    }
  }
}

TEST_F(SpawnScript, AnUnlockChangesOnlyLaterReleases) {
  Level(4, Slots(3, 2, 1), "[6]");
  RaiseFlag(4);
  // The first fish is already out and the second is due after 1 second, so the list is emptied
  // between the two. The flag is decided at release and stays with the fish.
  help(4).arrayFishNotAbles.clear();
  Seconds(1.1f);
  const auto fish = Released(3);
  ASSERT_EQ(fish.size(), 2u);
  EXPECT_TRUE(fish[0]->GetComponent<CFishScript>()->isBigFish);
  EXPECT_FALSE(fish[1]->GetComponent<CFishScript>()->isBigFish);
}

// Both runs share one count per slot. Each flag releases a fish at once, making 2, and each
// routine adds one at 10 seconds, making 4. Separate counts would go on to 8.
TEST_F(SpawnScript, ASecondStartFlagRunsTheSlotsTwiceOverTheSameCounts) {
  Level(1, Slots(2, 4, 10));
  RaiseFlag(1);
  RaiseFlag(1);
  EXPECT_EQ(Released(1).size(), 2u);
  Seconds(10.2f);
  EXPECT_EQ(Released(1).size(), 4u);
  Seconds(30);
  EXPECT_EQ(Released(1).size(), 4u) << "the count stops both routines";
}

TEST_F(SpawnScript, SharedMachineryNamesTenSlotsScalesTheFirstAndAppliesEachThreshold) {
  const struct {
    const char* locked;
    bool slot7Big, slot10Big;
  } cases[] = {{"[1, 2, 3, 4]", true, true}, {"[1, 2, 3]", false, true}, {"[]", false, false}};
  for (const auto& c : cases) {
    Level(25, Slots(10, 1, 1), c.locked, "TenSlotSpawner");
    RaiseFlag(25);
    for (int k = 1; k <= 10; ++k) ASSERT_EQ(Released(k).size(), 1u) << "slot " << k;
    // The slot's scale replaces the template's on all three axes; multiplying would have given
    // 1.2, 1.2, 0.8.
    EXPECT_EQ(Released(1).front()->transform().localScale(), Vec3(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(Released(2).front()->transform().localScale(), Vec3(1.5f, 1.5f, 1));
    EXPECT_EQ(Find("10010"), Released(10).front());
    EXPECT_EQ(Released(7).front()->GetComponent<CFishScript>()->isBigFish, c.slot7Big) << c.locked;
    EXPECT_EQ(Released(10).front()->GetComponent<CFishScript>()->isBigFish, c.slot10Big);
    EXPECT_FALSE(Released(9).front()->GetComponent<CFishScript>()->isBigFish);
  }
}

// Found when the scene is read, not when the level is reached: the message names the file,
// the object and the field.
TEST_F(SpawnScript, BadSpawnerDataStopsTheLoadWithTheFieldAtFault) {
  // The second case leaves out fish1Prefab altogether. In the fourth, -16 is deeper than -6, so
  // the pair is in the wrong order.
  const struct {
    std::string slots;
    bool withHelp;
    const char* message;
  } cases[] = {
      {With(Slots(2, 1, 1), "speedsFish2", "[1]"), true, "CAddFishLevel1: speedsFish2: needs two"},
      {R"("numberFish1": 1, "speedsFish1": [1, 1], "fish2Prefab": "Fish", "speedsFish2": [1, 1])",
       true, "CAddFishLevel1: fish1Prefab: no template"},
      {Slots(2, 1, 1), false, "the spawner has no FishsHelp"},
      {Slots(2, 1, 1) + R"(, "depths": [-6, -16])", true,
       "CAddFishLevel1: depths: needs two depths, the deeper first, got [-6, -16]"},
      {Slots(2, 1, 1) + R"(, "depths": [-6])", true, "CAddFishLevel1: depths: needs two"},
  };
  for (const auto& c : cases) {
    // Written by hand rather than through Level(), because one case must lack the FishsHelp that
    // Level() always adds.
    WriteScene("bad", R"({"objects": [)" + Services() + R"(,
      {"name": "AddLevel1", "components": [{"type": "CAddFishLevel1", )" +
                          c.slots + "}" + (c.withHelp ? R"(, {"type": "FishsHelp"})" : "") +
                          "]}]}");
    Start();
    try {
      engine().LoadSceneNow("bad");
      // Reached only when the load does not throw, which would otherwise let the case pass without
      // checking anything.
      ADD_FAILURE() << "loaded with " << c.message;
    } catch (const DataError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
      EXPECT_NE(what.find("\"AddLevel1\""), std::string::npos) << what;
    }
  }
}

// A level's spawner from a template: its fault is in the template's file, found when the scene
// that holds the level is read.
TEST_F(SpawnScript, ALevelTemplateWithoutAFishTemplateStopsTheLoadNamingTheTemplate) {
  WriteTemplate("AddLevel1", R"({"name": "AddLevel1", "components": [
      {"type": "CAddFishLevel1", "numberFish1": 1, "speedsFish1": [1, 1], "fish1Prefab": null,
       "fish2Prefab": "Fish", "speedsFish2": [1, 1]}, {"type": "FishsHelp"}]})");
  WriteScene("bad", R"({"objects": [)" + Services() + R"(, {"template": "AddLevel1"}]})");
  Start();
  try {
    engine().LoadSceneNow("bad");
    ADD_FAILURE() << "loaded";
  } catch (const DataError& e) {
    const std::string what = e.what();
    // The scene file is called bad.json, so finding this name shows that the error points at the
    // template and not at the scene that uses it.
    EXPECT_NE(what.find("AddLevel1.json"), std::string::npos) << what;
    EXPECT_NE(what.find("CAddFishLevel1: fish1Prefab: no template"), std::string::npos) << what;
  }
}

TEST_F(SpawnScript, ATemplateWithoutAFishScriptIsRefusedAndLeavesNothing) {
  // Loading accepts this template; the missing CFishScript comes to light only when slot 2
  // releases.
  Level(1, With(Slots(2, 1, 1), "fish2Prefab", R"("Rock")"));
  // The flag is set directly instead of through RaiseFlag(), so that the frame that throws runs
  // inside the try.
  help(1).isStartAddFish = true;
  try {
    Frames(1);
    ADD_FAILURE();
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("Rock.json"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(Released(2).empty());
  // Looks for the clone's own name as well as the slot name, so an object left behind before it
  // was renamed would also be noticed.
  EXPECT_TRUE(engine().world().FindAllNamed("Rock(Clone)", true).empty());
}

}  // namespace
}  // namespace gm::test
