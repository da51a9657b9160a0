/*
 * Checks a whole cast and the states it runs through: ThaCau while the hook drops, KeoCau while it
 * is pulled up and Nghi while it is idle. BeginFishing starts the drop, the depth limit or a
 * direct call of KeoCau turns it, and passing the surface ends the pull. The cat then eats until
 * the result panel is due. The last test covers the speed-up countdown, which runs without a cast.
 */
#include "game/rig/hook_scene.h"

namespace gm::test {
namespace {

class HookCast : public HookScene {
 protected:
  void SetUp() override { Load(); }
};

TEST_F(HookCast, ACastDropsTurnsAtTheDepthLimitRisesAndSnapsBack) {
  // Line level 1 doubles the drop: 4 x (1 + 1) = 8 units a second.
  store().SetInt(MyConstant::keyIndexLength, 1);
  hook->BeginFishing();
  EXPECT_EQ(line->typeAction, TypeAction::ThaCau);
  EXPECT_EQ(hook->velocity, Vec3(0, -1, 0)) << "from the line's origin through the hook";
  EXPECT_FLOAT_EQ(hook->speed, 4);
  EXPECT_EQ(Sounds(), (Plays{{"MakeThaCaXuongNuocSound", 3}}));
  Frames(2);
  EXPECT_EQ(body().velocity, Vec2(0, -8)) << "speed x (line level + 1)";
  EXPECT_TRUE(body().continuous);

  ASSERT_TRUE(RunUntilAction(TypeAction::KeoCau));
  // The limit is tested between moves, so the hook may pass -10 by part of a step before it turns;
  // half a unit covers that at this speed.
  EXPECT_LE(HookLocalY(), -10);
  EXPECT_GT(HookLocalY(), -10.5f);
  EXPECT_EQ(hook->velocity, Vec3(0, 1, 0));
  Frames(2);
  // The line level does not count here: 4 x 1.25 = 5, not 8.
  EXPECT_EQ(body().velocity, Vec2(0, 5)) << "speed x 1.25 while the hook has room";
  EXPECT_TRUE(Sounds().empty());

  ASSERT_TRUE(RunUntilAction(TypeAction::Nghi));
  const double end = Now();
  EXPECT_EQ(hook->transform().localPosition(), Vec3(0, -1, 0)) << "back at rest";
  EXPECT_EQ(body().velocity, Vec2(0, 0));
  EXPECT_EQ(body().gravityScale, 0);
  EXPECT_TRUE(CatEats());
  EXPECT_EQ(Sounds(), (Plays{{"MakeCatJumpSound", 1}, {"MakeFinishKeoCauSound", 3}}));

  EXPECT_FALSE(Object("Menu/BgPreWin").activeSelf());
  ASSERT_TRUE(RunUntil([&] { return !CatEats(); }, 200, 0.01f));
  // The frames are 0.01 s long, so the result may come up to one frame after the exact half
  // second.
  EXPECT_NEAR(Now() - end, 0.5, 0.011) << "an empty pull asks for the result after 0.5 s";
  EXPECT_TRUE(Object("Menu/BgPreWin").activeSelf()) << "the play menu shows the result panel";
  EXPECT_EQ(Sounds(), (Plays{{"MakeCatEatSound", 1}}));
  Frames(60);
  EXPECT_EQ(line->typeAction, TypeAction::Nghi) << "idle until the next cast";
  EXPECT_EQ(HookLocalY(), -1);
}

TEST_F(HookCast, TheDepthLimitIsInLocalYAndTestedOnlyWhileDroppingInPlay) {
  engine().SetTimeScale(0);  // frames run without physics moving the hook
  struct Case {
    float localY;
    EnumStateGame state;
    TypeAction after;
  };
  const Case cases[] = {{-9.99f, EnumStateGame::Play, TypeAction::ThaCau},
                        {-10, EnumStateGame::Play, TypeAction::KeoCau},
                        {-30, EnumStateGame::Play, TypeAction::KeoCau},
                        {-30, EnumStateGame::Pause, TypeAction::ThaCau},
                        {-30, EnumStateGame::Win, TypeAction::ThaCau}};
  for (const Case& c : cases) {
    // A cast starts only from idle, and the case before may have left the line dropping or
    // pulling.
    line->typeAction = TypeAction::Nghi;
    hook->BeginFishing();
    SetState(c.state);
    hook->transform().SetLocalPosition({0, c.localY, 0});
    Frames(1);
    EXPECT_EQ(line->typeAction, c.after) << "local y " << c.localY;
    // Back to Play, so that the state of one case does not carry over into the next cast.
    SetState(EnumStateGame::Play);
  }
}

TEST_F(HookCast, AStartWhileDroppingOrPullingChangesNothing) {
  hook->BeginFishing();
  Frames(3);
  for (TypeAction busy : {TypeAction::ThaCau, TypeAction::KeoCau}) {
    line->typeAction = busy;
    // These values differ from the speed 4 and the straight-down velocity that a new cast sets, so
    // a restart would show in them.
    hook->speed = 2.5f;
    hook->velocity = Vec3(0.6f, -0.8f, 0);
    LuoiCauScript::numberFishNow = 2;
    audio().TakeLabels();
    hook->BeginFishing();
    EXPECT_EQ(line->typeAction, busy);
    EXPECT_FLOAT_EQ(hook->speed, 2.5f);
    EXPECT_EQ(hook->velocity, Vec3(0.6f, -0.8f, 0));
    EXPECT_EQ(LuoiCauScript::numberFishNow, 2);
    EXPECT_TRUE(audio().TakeLabels().empty());
  }
}

TEST_F(HookCast, OutsidePlayTheBodyIsNotDrivenButAPassedSurfaceStillEndsThePull) {
  hook->BeginFishing();
  // Turns the hook by hand long before the depth limit, so the pull begins near the surface.
  hook->KeoCau();
  Frames(2);
  SetState(EnumStateGame::Pause);
  // A sideways velocity is one that this straight pull would not set, so it survives only if
  // nothing writes to the body.
  body().velocity = Vec2(0.5f, 0);
  Frames(2);
  EXPECT_EQ(body().velocity, Vec2(0.5f, 0)) << "left as it was";
  // This is above the rest position of -1, so the pull counts as finished even in Pause, and the
  // hook snaps back down to -1.
  hook->transform().SetLocalPosition({0, -0.4f, 0});
  Frames(1);
  EXPECT_EQ(line->typeAction, TypeAction::Nghi);
  EXPECT_EQ(HookLocalY(), -1);
  EXPECT_TRUE(CatEats());
}

TEST_F(HookCast, ASpeedUpRunsDownOnceASecondAndANewOneRestartsTheCount) {
  // The countdown ticked at start; the next ticks come 1 s, 2 s, ... later.
  const double started = Now();
  hook->isUpSpeed = true;
  hook->timeUpSpeed = 2;
  // Only the tick at 1 s has passed, which takes the count from 2 to 1. The tick at 2 s then
  // brings it to 0 and ends the speed-up.
  ASSERT_TRUE(RunUntil([&] { return Now() - started > 1.5; }));
  EXPECT_TRUE(hook->isUpSpeed);
  EXPECT_FLOAT_EQ(hook->timeUpSpeed, 1);
  ASSERT_TRUE(RunUntil([&] { return Now() - started > 2.1; }));
  EXPECT_FALSE(hook->isUpSpeed);
  hook->isUpSpeed = true;
  // The ticks keep their rhythm from the start: those at 3 s and 4 s leave 1, and the one at 5 s
  // ends it.
  hook->timeUpSpeed = 3;
  ASSERT_TRUE(RunUntil([&] { return Now() - started > 4.1; }));
  EXPECT_TRUE(hook->isUpSpeed) << "3 s granted at 2.1 s: 2 ticks so far";
  ASSERT_TRUE(RunUntil([&] { return Now() - started > 5.2; }));
  EXPECT_FALSE(hook->isUpSpeed);
}

}  // namespace
}  // namespace gm::test
