/*
 * Checks that pearls take turns in the air and that a flight under way is not disturbed by another
 * one landing. The boat's ableMove is the shared signal: it is false while something flies, and a
 * landing sets it again. The tests put pearls straight into the scene with the line idle, then
 * step until they vanish into the basket and add to the tally.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/sealife/CNgocNew.h"
#include "game/sealife/ClockScript.h"
#include "game/sealife/pickup_scene.h"

namespace gm::test {
namespace {

using Labels = std::vector<std::string>;

// Caught pearls at the surface, the rig idle: each flies from the hook's rest place into the
// basket once no other pickup or pearl is in the air.
class PearlFlight : public PickupScene {
 protected:
  // Only for a pearl that is still in the scene; Find gives null once it has landed, so the loops
  // ask Count first.
  float X(const std::string& name) { return world().Find(name)->transform().position().x; }
};

TEST_F(PearlFlight, APearlInFlightKeepsItsCourseWhenAnotherFlightLands) {
  // A fish beside the basket: its flight lands on its first step and sets the boat's flag.
  Load(Fish("f", 3.05f, -4));
  Steps(30);  // the fish has found the line
  CNgocNew& pearl = Put<CNgocNew>("NgocDenNew", Vec3(-2, -3, -1));
  const int score = pearl.score;
  Steps(1);
  ASSERT_EQ(pearl.action, TraiAction::moveGioCa);
  EXPECT_FALSE(boat->ableMove);
  EXPECT_EQ(pearl.point1, HookAt()) << "from the hook's rest place";
  Steps(3);
  // Four steps of 0.2 from the hook's x of 0.
  ASSERT_NEAR(X("NgocDenNew(Clone)"), 0.8f, 1e-5);

  // With the line idle a fish marked as caught flies at once. From 3.05 its first step of 0.1
  // passes the basket at 3.1, so it lands within the same step.
  FishOf("f").fishAction = EnumFishAction::CanCau;
  Steps(1);
  EXPECT_EQ(gamePlay->cast.tally(), 10) << "the fish has landed";
  EXPECT_NEAR(X("NgocDenNew(Clone)"), 1.0f, 1e-5) << "on its way, not back at the hook";
  float x = 1.0f;
  while (Count("NgocDenNew(Clone)") > 0) {
    Steps(1);
    if (Count("NgocDenNew(Clone)") == 0) break;
    ASSERT_NEAR(X("NgocDenNew(Clone)"), x + 0.2f, 1e-4);
    x += 0.2f;
  }
  EXPECT_EQ(gamePlay->cast.tally(), 10 + score) << "scored once";
  EXPECT_TRUE(boat->ableMove);
  const Labels sounds = Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "MakeDopMoiItemSound"), 1);
}

TEST_F(PearlFlight, PearlsBroughtUpTogetherLandOneAfterAnother) {
  Load();
  const Vec3 left(-2, 0, -1);  // where the hook left them at the surface
  Put("NgocDenNew", left);
  Put("NgocTrangNew", left);
  std::vector<int> landings;
  // The tally is compared around every single step. Two pearls landing together would give one
  // entry instead of two and fail the size check below.
  for (int i = 0; i < 200 && landings.size() < 2; ++i) {
    const int before = gamePlay->cast.tally();
    Steps(1);
    int flying = 0;
    for (const char* name : {"NgocDenNew(Clone)", "NgocTrangNew(Clone)"}) {
      GameObject* p = world().Find(name);
      if (p && p->GetComponent<CNgocNew>()->action == TraiAction::moveGioCa) ++flying;
      if (p && p->GetComponent<CNgocNew>()->action == TraiAction::moveLuoiCau) {
        EXPECT_EQ(p->transform().position(), left) << name << " waits where it was";
      }
    }
    EXPECT_LE(flying, 1) << "step " << i;
    if (gamePlay->cast.tally() != before) landings.push_back(gamePlay->cast.tally() - before);
  }
  ASSERT_EQ(landings.size(), 2u);
  // Either pearl may go first, so only the sum is fixed.
  EXPECT_EQ(landings[0] + landings[1], 60 + 40);
}

TEST_F(PearlFlight, APearlWaitsForAFlyingPickupToLand) {
  Load();
  Put<ClockScript>("ItemClock", HookAt()).speed = 0;
  ASSERT_TRUE(RunUntil([&] { return !boat->ableMove; }, 5)) << "the clock flies at once";
  const Vec3 left(-2, 0, -1);
  CNgocNew& pearl = Put<CNgocNew>("NgocTrangNew", left);
  while (Count("ItemClock(Clone)") > 0) {
    Steps(1);
    // Asked again after the step because the clock may just have landed, and on that very step the
    // pearl is allowed to leave.
    if (Count("ItemClock(Clone)") > 0) {
      ASSERT_EQ(pearl.action, TraiAction::moveLuoiCau);
      ASSERT_EQ(pearl.transform().position(), left);
    }
  }
  EXPECT_EQ(pearl.action, TraiAction::moveGioCa) << "started as the clock landed";
  ASSERT_TRUE(RunUntil([&] { return Count("NgocTrangNew(Clone)") == 0; }));
  EXPECT_EQ(gamePlay->cast.tally(), 40);
}

}  // namespace
}  // namespace gm::test
