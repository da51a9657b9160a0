/*
 * Follows the timed pickups from free travel to their effect. A clock or speed-up taken by the
 * hook rides it in moveLuoiCau, then flies to the basket in moveGioCa once the line is idle, and
 * only on landing adds level time or charges the hook. The slow-down has no ride or flight: it
 * slows the fish and goes on the touch. Several tests place a pickup right on the resting hook,
 * which skips the cast. A landed pickup is destroyed, so values needed afterwards are copied
 * first.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/sealife/CItemSpeed.h"
#include "game/sealife/ClockScript.h"
#include "game/sealife/ItemGiamVanToc.h"
#include "game/sealife/pickup_scene.h"

namespace gm::test {
namespace {

using Labels = std::vector<std::string>;

class TimedPickup : public PickupScene {};

TEST_F(TimedPickup, AClockMetOnTheWayDownAddsItsTimeOnlyWhenItLandsInTheBasket) {
  Load();
  ClockScript& clock = Put<ClockScript>("ItemClock", Vec3(0, -3, -1));
  clock.speed = 0;
  const float time = clock.time;
  ASSERT_GT(time, 0);
  GameObject& clockObject = clock.gameObject();  // used only while it lives
  hook->BeginFishing();
  ASSERT_TRUE(RunUntilAction(TypeAction::KeoCau));
  // The level clock is stopped by Load, so from here only the pickup can move this value away from
  // 30.
  gamePlay->timePlay = 30;
  EXPECT_EQ(clock.action, ClockAction::moveLuoiCau);
  ASSERT_TRUE(RunUntil([&] { return clock.action == ClockAction::moveGioCa; }));
  EXPECT_EQ(line->typeAction, TypeAction::Nghi);
  EXPECT_FLOAT_EQ(gamePlay->timePlay, 30) << "nothing for the touch or the ride";
  EXPECT_FALSE(boat->ableMove) << "a pickup flight is under way";
  Sounds();

  // The flight: from the hook's rest place along the arc, 0.2 a frame from the first frame,
  // shrinking as it goes.
  EXPECT_EQ(clock.point1, HookAt());
  EXPECT_FLOAT_EQ(clockObject.transform().position().x, 0.2f);
  EXPECT_NEAR(clockObject.transform().position().y, clock.CaculatorY(0.2f), 1e-5);
  EXPECT_FLOAT_EQ(clockObject.transform().localScale().x, 0.989f);
  // A paused game does not hold it: the step is per frame, not per second.
  engine().SetTimeScale(0);
  // Three frames at 0.2 take x from 0.2 to 0.8 although the time scale is 0.
  Steps(3);
  EXPECT_NEAR(clockObject.transform().position().x, 0.8f, 1e-5);
  engine().SetTimeScale(1);
  int frames = 0;
  while (Count("ItemClock(Clone)") > 0 && frames < 100) {
    Steps(1);
    ++frames;
  }
  // At x 3.0 the clock is still short of the basket at 3.1; the next 0.2 would carry it past.
  EXPECT_EQ(frames, 12) << "x 0.8 to 3.0 in eleven frames, arrival on the twelfth";
  EXPECT_FLOAT_EQ(gamePlay->timePlay, 30 + time);
  EXPECT_TRUE(boat->ableMove);
  EXPECT_EQ(Sounds(), Labels{"MakeClockSound"});
}

TEST_F(TimedPickup, FreePickupsTravelAlongTheirAxisAndLeaveOnlyPastTheirBound) {
  struct Row {
    std::string kind;
    Vec3 start;
    Vec3 direction;  // of travel
  };
  // The starts are well to the side of the hook resting at (0, 1), so nothing is taken during the
  // travel.
  const Row rows[] = {{"ItemClock", {5, -4, -1}, {1, 0, 0}},
                      {"ItemGiamToc", {5, -4, -1}, {1, 0, 0}},
                      {"ItemSpeedUp", {3, -6, -1}, {0, 1, 0}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    Load();
    GameObject& pickup = Put(r.kind, r.start);
    float speed = 0, bound = 0;
    // Just one of these three lookups finds a component in each row. The bound is on x for the two
    // that travel sideways and on y for the one that rises.
    if (auto* c = pickup.GetComponent<ClockScript>()) speed = c->speed, bound = c->maxX;
    if (auto* g = pickup.GetComponent<ItemGiamVanToc>()) speed = g->speed, bound = g->maxX;
    if (auto* s = pickup.GetComponent<CItemSpeed>()) speed = s->speed, bound = s->maxY;
    ASSERT_GT(speed, 0);
    Steps(50);
    const Vec3 moved = pickup.transform().position() - r.start;
    EXPECT_NEAR(glm::dot(moved, r.direction), speed, 0.05f) << "a second of travel";
    // What is left after taking out the part along the axis is sideways drift. A move of (2, 0.1,
    // 0) along (1, 0, 0) has 2 along the axis and would fail here with 0.1 left over.
    EXPECT_NEAR(glm::length(moved - r.direction * glm::dot(moved, r.direction)), 0, 1e-4);
    // Gone on the first frame it is past the bound.
    float along = glm::dot(pickup.transform().position(), r.direction);
    for (int i = 0; i < 2000 && Count(r.kind + "(Clone)") > 0; ++i) {
      // Holds the last place before the pickup went, so the checks below bracket the exit: not
      // past the bound yet, but past it with one more step.
      along = glm::dot(pickup.transform().position(), r.direction);
      Steps(1);
    }
    EXPECT_EQ(Count(r.kind + "(Clone)"), 0);
    EXPECT_LE(along, bound);
    EXPECT_GT(along + speed * kStep, bound);
  }
  // Taken, a clock is never lost for being past the bound (the rig still drops: it waits).
  Load();
  line->typeAction = TypeAction::ThaCau;
  ClockScript& taken = Put<ClockScript>("ItemClock", Vec3(0, -4, -1));
  Steps(1);
  taken.action = ClockAction::moveLuoiCau;
  taken.transform().SetPosition(Vec3(taken.maxX + 5, -4, -1));
  Steps(20);
  // A free clock this far out would have gone on its first frame, so surviving twenty shows that
  // the bound no longer applies.
  EXPECT_EQ(Count("ItemClock(Clone)"), 1);
}

TEST_F(TimedPickup, ASpeedPickupTouchedAtRestFliesAtOnceAndChargesTheHookOnArrival) {
  Load();
  CItemSpeed& pickup = Put<CItemSpeed>("ItemSpeedUp", HookAt());
  pickup.speed = 0;
  const float charge = pickup.timeUpSpeed;
  ASSERT_GT(charge, 0);
  Steps(1);
  EXPECT_EQ(pickup.action, ItemSpeedAction::moveGioCa) << "the rig is idle: straight to the basket";
  EXPECT_FALSE(hook->isUpSpeed);
  ASSERT_TRUE(RunUntil([&] { return Count("ItemSpeedUp(Clone)") == 0; }));
  EXPECT_TRUE(hook->isUpSpeed);
  EXPECT_FLOAT_EQ(hook->timeUpSpeed, charge);
  EXPECT_TRUE(boat->ableMove);
  EXPECT_EQ(Sounds(), Labels{"MakeSamSetSound"});
  GameObject* effect = world().Find("SpeedUpEffect(Clone)");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().position(), Vec3(2, 3, 0)) << "at the fisherman";
  // The effect lasts 2 s, which is 100 steps. It is looked for just before that, at 99, and just
  // after, at 101.
  Steps(99);
  EXPECT_EQ(Count("SpeedUpEffect(Clone)"), 1);
  Steps(2);
  EXPECT_EQ(Count("SpeedUpEffect(Clone)"), 0) << "gone after 2 s";
}

TEST_F(TimedPickup, PickupsBroughtUpTogetherFlySideBySideAndEachTakesItsEffect) {
  Load();
  Put<ClockScript>("ItemClock", HookAt()).speed = 0;
  Put<CItemSpeed>("ItemSpeedUp", HookAt()).speed = 0;
  gamePlay->timePlay = 30;
  Steps(1);
  // Runs only while both exist, so the lookups inside cannot return null. It stops when the first
  // one lands, and the check after it then proves that the other landed in the same step.
  for (int i = 0; i < 100 && Count("ItemClock(Clone)") + Count("ItemSpeedUp(Clone)") == 2; ++i) {
    ASSERT_EQ(world().Find("ItemClock(Clone)")->transform().position(),
              world().Find("ItemSpeedUp(Clone)")->transform().position());
    Steps(1);
  }
  EXPECT_EQ(Count("ItemClock(Clone)") + Count("ItemSpeedUp(Clone)"), 0) << "landed together";
  EXPECT_GT(gamePlay->timePlay, 30);
  EXPECT_TRUE(hook->isUpSpeed);
  EXPECT_EQ(Sounds(), (Labels{"MakeClockSound", "MakeSamSetSound"}));
}

TEST_F(TimedPickup, StraightAboveTheBasketThereIsNoArcAndTheFlightEndsAtOnce) {
  Load();
  // With the hook and the basket at the same x, no curve giving y from x can join them, so the
  // flight has no arc to follow.
  Object("gioCa").transform().SetPosition(Vec3(HookAt().x, 2, 0));
  // Empties the log, so that the count below covers this flight alone.
  engine().log().TakeLines();
  Put<ClockScript>("ItemClock", HookAt()).speed = 0;
  Steps(1);
  EXPECT_EQ(Count("ItemClock(Clone)"), 0) << "landed on its first step";
  const std::vector<std::string> lines = engine().log().TakeLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Phuong trinh vo nghiem"), 1);
  EXPECT_EQ(Sounds(), Labels{"MakeClockSound"});
}

TEST_F(TimedPickup, ASecondChargeReplacesTheSecondsLeftAndRunsItsOwnLength) {
  Load();
  hook->isUpSpeed = true;
  hook->timeUpSpeed = 5;
  Steps(150);  // three wakes of the hook's countdown
  ASSERT_TRUE(hook->isUpSpeed);
  ASSERT_LT(hook->timeUpSpeed, 5);
  CItemSpeed& second = Put<CItemSpeed>("ItemSpeedUp", HookAt());
  second.timeUpSpeed = 8;
  ASSERT_TRUE(RunUntil([&] { return Count("ItemSpeedUp(Clone)") == 0; }));
  // Had the charges been added, whatever was left of the first 5 seconds would push this above 8.
  EXPECT_FLOAT_EQ(hook->timeUpSpeed, 8) << "counts do not add up";
  const double landed = Now();
  ASSERT_TRUE(RunUntil([&] { return !hook->isUpSpeed; }, 1000));
  // The countdown wakes once a second and keeps its beat when the second charge lands, so the
  // first wake can come at any moment within the next second. Eight wakes therefore take between 7
  // and 8 seconds.
  EXPECT_GT(Now() - landed, 7 - 1e-3);
  EXPECT_LE(Now() - landed, 8 + 1e-3);
}

TEST_F(TimedPickup, ASlowDownSlowsEveryFishOnScreenUntilItsNextTurn) {
  // On screen at speed 2: one heading for a bound two units away, one far from its bounds.
  // Off screen: one at x 50.
  Load(Fish("far", -2, -4, 2) + "," + Fish("offscreen", 50, -4, 2) + R"(,
    {"name": "turning", "tag": "fish", "position": [-3, -6, 0], "components": [
      {"type": "SpriteRenderer", "sprite": "fish_1"},
      {"type": "CFishScript", "minX": -100, "maxX": -1, "minY": -6, "maxY": -6,
       "score": 10, "reduceSpeed": 1, "speedMin": 2, "speedChange": 0},
      {"type": "Rigidbody2D", "gravityScale": 0}]})");
  // Lets the fish start swimming first. With speedMin 2 and speedChange 0 the speed is exactly 2,
  // which makes the slowed values below exact as well.
  Steps(2);
  ASSERT_EQ(FishOf("far").velocity, Vec2(2, 0));
  const Vec3 at = HookAt();
  Put("ItemGiamToc", at).GetComponent<ItemGiamVanToc>()->speed = 0;
  Steps(1);
  EXPECT_EQ(Count("ItemGiamToc(Clone)"), 0) << "gone on the touch";
  EXPECT_EQ(line->typeAction, TypeAction::Nghi) << "an idle rig stays idle";
  EXPECT_EQ(Sounds(), Labels{"MakeGiamVanTocSound"});
  for (const char* name : {"far", "turning"}) {
    // The slow-down multiplies the speed by 0.15, and 2 * 0.15 = 0.3. The velocity shrinks with it
    // and keeps its direction.
    EXPECT_FLOAT_EQ(FishOf(name).speed, 0.3f) << name;
    EXPECT_NEAR(FishOf(name).velocity.x, 0.3f, 1e-6) << name;
    EXPECT_FLOAT_EQ(FishOf(name).velocity.y, 0) << name;
  }
  EXPECT_FLOAT_EQ(FishOf("offscreen").speed, 2) << "off screen: untouched";
  // The script's velocity changes in the step of the touch; the body is read one step later, after
  // it has been given the new value.
  Steps(1);
  EXPECT_NEAR(Object("far").GetComponent<Rigidbody2D>()->velocity.x, 0.3f, 1e-6)
      << "the body swims at the new velocity";
  GameObject* burst = world().Find("SlowDownEffect(Clone)");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->transform().position(), at) << "where the pickup was touched";
  // Together with the single step above this makes 50 steps, the full second of the effect.
  Steps(49);
  EXPECT_EQ(Count("SlowDownEffect(Clone)"), 0) << "gone after 1 s";

  Put("ItemGiamToc", HookAt()).GetComponent<ItemGiamVanToc>()->speed = 0;
  Steps(1);
  // A second pickup works on the speed already slowed: 0.15 * 0.15 = 0.0225, so 2 becomes 0.045.
  EXPECT_NEAR(FishOf("far").speed, 2 * 0.0225f, 1e-6) << "twice without a turn";
  EXPECT_NEAR(FishOf("far").velocity.x, 2 * 0.0225f, 1e-6);
  // The fish heads for its maxX of -1, so a target other than -1 means it has turned. At 0.045 a
  // second, two units would take about 2200 steps, hence the high limit.
  ASSERT_TRUE(RunUntil([&] { return FishOf("turning").target.x != -1; }, 20000));
  EXPECT_FLOAT_EQ(FishOf("turning").speed, 2) << "a turn picks its speed afresh";
  EXPECT_NEAR(FishOf("far").speed, 2 * 0.0225f, 1e-6) << "no turn, still slow";
}

}  // namespace
}  // namespace gm::test
