/*
 * Checks what a pulling hook does with fish and with steering: which touches catch, how a catch
 * changes speed, sounds and visibility, and what happens at the surface. Some tests let the hook
 * travel through real frames; others freeze it with HoldPulling and hand it contacts one by one
 * through Touch. The order matters, because BeginFishing starts the drop and only KeoCau turns it
 * into a pull that takes fish. The number of fish held is the static LuoiCauScript::numberFishNow,
 * which some tests set by hand.
 */
#include <fmt/format.h>

#include "game/rig/hook_scene.h"

namespace gm::test {
namespace {

class HookCatch : public HookScene {
 protected:
  // Makes `n` still fish f0..f(n-1) off to the side, out of the hook's way.
  void LoadWithFish(int n) {
    // Joins the fish into a comma-separated list of scene objects; with n = 0 it stays empty and
    // the scene has no such fish.
    std::string fish;
    for (int i = 0; i < n; ++i) {
      fish += (i ? "," : "") + Fish(fmt::format("f{}", i), 50, -5);
    }
    Load(fish);
  }
  // A pull with the hook held still (no physics) so that contacts can be made one by one.
  void HoldPulling() {
    hook->BeginFishing();
    // Well below the surface, since a pulling hook that reaches local y 0 ends its pull.
    hook->transform().SetLocalPosition({0, -9, 0});
    hook->KeoCau();
    engine().SetTimeScale(0);
    Frames(1);
    // Forgets the sounds of the cast itself, so that a test sees only those of its catches.
    audio().TakeLabels();
  }
  // Calls the trigger handler directly, so the fish may stay far away at x = 50.
  void Touch(const std::string& fish) { hook->OnTriggerEnter2D(Object(fish)); }
};

TEST_F(HookCatch, OnTheWayUpTheHookTakesFishUntilFullThenRisesFastUnderTheLine) {
  // Four fish in the hook's path above its depth limit (world y -8); capacity 3, line level 1.
  Load(R"({"name": "Band", "children": [)" + Fish("f1", 0, -6) + "," + Fish("f2", 0, -5) + "," +
       Fish("f3", 0, -4) + "]}," + Fish("f4", 0, -2.5f));
  store().SetInt(MyConstant::keyIndexLength, 1);
  hook->BeginFishing();
  ASSERT_TRUE(RunUntilAction(TypeAction::KeoCau));
  for (const char* f : {"Band/f1", "Band/f2", "Band/f3", "f4"}) {
    EXPECT_EQ(FishOf(f).fishAction, EnumFishAction::Boi) << f << ": a dropping hook passes by";
  }
  EXPECT_EQ(Sounds(), (Plays{{"MakeThaCaXuongNuocSound", 3}}));
  // Kept as a pointer because the catch takes the fish out of its band, after which the path
  // "Band/f1" no longer leads to it.
  GameObject* f1 = world().FindPath("Band/f1");
  ASSERT_TRUE(RunUntil([&] { return LuoiCauScript::numberFishNow == 3; }));
  EXPECT_EQ(hook->listFishCanCau.size(), 3u);
  EXPECT_EQ(hook->listFishCanCau.front(), f1) << "oldest first";
  EXPECT_EQ(f1->parent(), nullptr) << "taken out of its band group";
  EXPECT_EQ(f1->GetComponent<CFishScript>()->fishAction, EnumFishAction::CanCau);
  EXPECT_FLOAT_EQ(hook->speed, 1) << "4 - 1 - 1 - 1";
  EXPECT_EQ(LuoiCauScript::GetStringNumberFish(), "3/3");
  EXPECT_TRUE(hook->CheckNumberFishFull());
  Frames(2);
  // Three catches brought the speed down to 1 and the line level is 1, so the hook rises at 1 x (1
  // + 1) = 2.
  EXPECT_EQ(body().velocity, Vec2(0, 2)) << "full: speed x (line level + 1)";
  ASSERT_TRUE(RunUntilAction(TypeAction::Nghi));
  EXPECT_EQ(FishOf("f4").fishAction, EnumFishAction::Boi) << "no room for the fourth";
  EXPECT_EQ(LuoiCauScript::numberFishNow, 3);
}

TEST_F(HookCatch, EachCatchSlowsTheHookDownToItsFloorUnlessSpedUp) {
  struct Case {
    float speed, speedMin, reduce;
    bool upSpeed;
    float after;
  };
  // The new speed is the larger of speed - reduce and the floor: 4 - 3.5 = 0.5 is lifted to 1, 4 -
  // 1 = 3 stands above 2.5, and 4 - 2 = 2 is lifted to 2.5. A sped-up hook keeps its 4 whatever
  // the fish weighs.
  const Case cases[] = {{4, 1, 3.5f, false, 1}, {4, 1, 5, false, 1},    {4, 1, 4, false, 1},
                        {4, 1, 1, false, 3},    {4, 2.5f, 1, false, 3}, {4, 2.5f, 2, false, 2.5f},
                        {4, 1, 2, true, 4},     {4, 1, 5, true, 4}};
  // One fish for each row, because a fish already taken would be ignored.
  LoadWithFish(std::size(cases));
  // Makes room for all eight catches; the starting capacity of 3 would refuse the fourth.
  store().SetInt(MyConstant::keyIndexHockSize, 20);
  HoldPulling();
  int i = 0;
  for (const Case& c : cases) {
    const std::string name = fmt::format("f{}", i++);
    // Set anew before each touch, so that no row inherits the speed left by the one before.
    hook->speed = c.speed;
    hook->speedMin = c.speedMin;
    hook->isUpSpeed = c.upSpeed;
    FishOf(name).reduceSpeed = c.reduce;
    Touch(name);
    EXPECT_EQ(FishOf(name).fishAction, EnumFishAction::CanCau) << name;
    EXPECT_FLOAT_EQ(hook->speed, c.after) << c.speed << " - " << c.reduce << ", floor "
                                          << c.speedMin << (c.upSpeed ? ", sped up" : "");
  }
  EXPECT_EQ(LuoiCauScript::numberFishNow, i);
}

TEST_F(HookCatch, OnlyAnUntakenFishTouchedWhilePullingWithRoomIsTaken) {
  LoadWithFish(4);
  Object("f3").SetTag("");
  hook->BeginFishing();
  // Stops the clock so the hook stays put and only the touches below can catch anything.
  engine().SetTimeScale(0);
  Touch("f0");
  EXPECT_EQ(FishOf("f0").fishAction, EnumFishAction::Boi) << "dropping";
  hook->KeoCau();
  Touch("f3");
  EXPECT_EQ(FishOf("f3").fishAction, EnumFishAction::Boi) << "not tagged fish";
  Touch("f0");
  Touch("f0");
  EXPECT_EQ(LuoiCauScript::numberFishNow, 1) << "a fish already on the hook is ignored";
  EXPECT_EQ(hook->listFishCanCau.size(), 1u);
  // Slowed once, 4 - 1 = 3: the second touch of f0 neither counts nor slows.
  EXPECT_FLOAT_EQ(hook->speed, 3);
  FishOf("f1").fishAction = EnumFishAction::CanCau;
  Touch("f1");
  EXPECT_EQ(LuoiCauScript::numberFishNow, 1) << "nor is one another hook holds";
  Touch("f2");
  // The hook's list holds only f0 and f2 here, so the refusal below follows the shared count and
  // not the length of the list.
  LuoiCauScript::numberFishNow = 3;
  FishOf("f1").fishAction = EnumFishAction::Boi;
  Touch("f1");
  EXPECT_EQ(FishOf("f1").fishAction, EnumFishAction::Boi) << "full";
  line->typeAction = TypeAction::Nghi;
  // With room again and f1 swimming, the idle line is the one reason left to refuse the fish.
  LuoiCauScript::numberFishNow = 0;
  Touch("f1");
  EXPECT_EQ(FishOf("f1").fishAction, EnumFishAction::Boi) << "idle";
}

TEST_F(HookCatch, AFishCarryingTwoThingsSoundsLikeAnItemBite) {
  Load(Fish("plain", 50, -5) + "," + Fish("laden", 50, -6));
  GameObject& laden = Object("laden");
  // Apart from their depth, the two added children are what sets this fish apart from the plain
  // one.
  world().CreateObject("a", &laden);
  world().CreateObject("b", &laden);
  HoldPulling();
  Touch("plain");
  EXPECT_EQ(Sounds(), (Plays{{"MakeCatchFishSound", 3}}));
  Touch("laden");
  EXPECT_EQ(Sounds(), (Plays{{"MakeDopMoiItemSound", 3}}));
}

TEST_F(HookCatch, TheTenthCatchHidesTheFirstAndTheEleventhTheSecond) {
  LoadWithFish(12);
  store().SetInt(MyConstant::keyIndexHockSize, 9);  // capacity 12
  HoldPulling();
  for (int i = 0; i < 11; ++i) {
    Touch(fmt::format("f{}", i));
    for (int j = 0; j <= i; ++j) {
      // At most nine fish stay visible: at i = 9 only j = 0 is hidden, at i = 10 both j = 0 and j
      // = 1. Checking every earlier fish each time also shows that a hidden one stays hidden.
      const bool hidden = (i >= 9 && j <= i - 9);
      EXPECT_EQ(Object(fmt::format("f{}", j)).activeSelf(), !hidden)
          << "after catch " << i + 1 << ", fish " << j + 1;
    }
  }
}

TEST_F(HookCatch, AtTheSurfaceTheCatchIsShownAgainNewestFirstThenTheResultIsAsked) {
  struct Case {
    int fish;
    double result;
  };
  // The results are 0.05 s for each fish plus 2 s: 4 fish give 0.2 + 2 = 2.2 and 11 give 0.55 + 2
  // = 2.55. Eleven also covers fish that were already hidden during the pull.
  for (const Case c : {Case{4, 2.2}, Case{11, 2.55}, Case{1, 2.05}}) {
    LoadWithFish(c.fish);
    store().SetInt(MyConstant::keyIndexHockSize, 9);
    HoldPulling();
    for (int i = 0; i < c.fish; ++i) Touch(fmt::format("f{}", i));
    // HoldPulling stopped the clock; it must run again for the pull to end and the timed showing
    // to advance.
    engine().SetTimeScale(1);
    hook->transform().SetLocalPosition({0, 0, 0});
    Frames(1, 0.01f);
    ASSERT_EQ(line->typeAction, TypeAction::Nghi);
    const double end = Now();
    for (int i = 0; i < c.fish; ++i) {
      EXPECT_FALSE(Object(fmt::format("f{}", i)).activeSelf()) << "all hidden at the surface";
    }
    for (int k = 1; k <= c.fish; ++k) {
      // Counts back from the latest catch: of 4 fish, k = 1 is f3 and k = 4 is f0.
      const std::string next = fmt::format("f{}", c.fish - k);
      ASSERT_TRUE(RunUntil([&] { return Object(next).activeSelf(); }, 100, 0.01f)) << next;
      // The tolerance is just over one frame of 0.01 s, as a change can only be seen at a frame's
      // end.
      EXPECT_NEAR(Now() - end, 0.05 * k, 0.011) << next << " is shown " << k << "th";
      for (int older = 0; older < c.fish - k; ++older) {
        EXPECT_FALSE(Object(fmt::format("f{}", older)).activeSelf());
      }
    }
    EXPECT_TRUE(hook->listFishCanCau.empty());
    ASSERT_TRUE(RunUntil([&] { return !CatEats(); }, 400, 0.01f));
    // Each wait may end up to a frame late, so the tolerance grows with the number of waits: one
    // for each fish and one for the final pause.
    EXPECT_NEAR(Now() - end, c.result, 0.011 * (c.fish + 1)) << c.fish << " fish";
  }
}

TEST_F(HookCatch, TheFingerSteersAPullingHookAndAFullOneDriftsUnderTheLine) {
  LoadWithFish(3);
  Camera& camera = *Camera::Main(world());
  const Vec2 screen(400, 480);
  const float fingerX = camera.ScreenToWorldPoint(Vec3(screen, 0)).x;
  // The finger must be clearly to the right of the hook at x = 0, or steering could not be told
  // from standing still.
  ASSERT_GT(fingerX, 2);
  const float dt = 1.0f / 60.0f;
  // Moves the finger a little and returns the hook's world x after that frame.
  float t = 0;
  // t grows with each call, so every drag is a real move of the finger and not a repeat of its
  // last position.
  auto drag = [&] {
    t += 1;
    engine().input().Feed(0, TouchPhase::kMoved, screen + Vec2(t, 0));
    Frames(1, dt);
    return hook->transform().position().x;
  };
  engine().input().Feed(0, TouchPhase::kBegan, screen);
  Frames(1, dt);
  hook->BeginFishing();
  EXPECT_EQ(drag(), 0) << "a dropping hook is not steered";
  hook->KeoCau();
  hook->speed = 2;
  engine().SetTimeScale(1);
  float x = hook->transform().position().x;
  float moved = drag();
  const float fingerNow = camera.ScreenToWorldPoint(Vec3(screen + Vec2(t, 0), 0)).x;
  // In one frame the hook covers dt x speed x 5 of its distance to the finger: 2 x 5 / 60, a sixth
  // of the gap.
  EXPECT_NEAR(moved, x + dt * (fingerNow - x) * 2 * 5, 1e-4);
  Frames(1, dt);
  EXPECT_EQ(hook->transform().position().x, moved) << "a finger that stays still steers nothing";
  x = moved;
  // Three catches fill the starting capacity, and x = 3 leaves a distance to drift back over.
  hook->transform().SetLocalPosition({3, -8, 0});
  hook->OnTriggerEnter2D(Object("f0"));
  hook->OnTriggerEnter2D(Object("f1"));
  hook->OnTriggerEnter2D(Object("f2"));
  ASSERT_TRUE(hook->CheckNumberFishFull());
  moved = drag();
  // The finger moved in this frame too, but the full hook ignores it and goes 3 / 60 = 0.05 to the
  // left, to 2.95.
  EXPECT_NEAR(moved, 3 - dt * 3, 1e-4) << "drifts toward the line's origin at x = 0";
}

// Keys and sticks lead the hook as a finger at the edge of the view would, never past it.
TEST_F(HookCatch, KeysSteerAPullingHookUpToTheEdgeOfTheView) {
  // No fish, so the hook cannot fill up and start drifting in place of being steered.
  LoadWithFish(0);
  Camera& camera = *Camera::Main(world());
  const float right = camera.ScreenToWorldPoint(Vec3(engine().platform().screenSize, 0)).x;
  const float left = camera.ScreenToWorldPoint(Vec3(0, 0, 0)).x;
  const float dt = 1.0f / 60.0f;
  hook->BeginFishing();
  engine().input().SetSteer(1);
  Frames(1, dt);
  EXPECT_EQ(hook->transform().position().x, 0) << "a dropping hook is not steered";
  hook->KeoCau();
  hook->speed = 2;
  engine().SetTimeScale(1);
  const float x = hook->transform().position().x;
  Frames(1, dt);
  const float halfView = (right - left) / 2;
  // Full steer acts like a finger half a view away from the hook, with the same factors as a drag:
  // a sixth of half the view in one frame. The -0.5 below goes half as far, to the left.
  EXPECT_NEAR(hook->transform().position().x, x + dt * halfView * 2 * 5, 1e-4);
  engine().input().SetSteer(-0.5f);
  const float before = hook->transform().position().x;
  Frames(1, dt);
  EXPECT_NEAR(hook->transform().position().x, before - dt * halfView * 0.5f * 2 * 5, 1e-4);
  engine().input().SetSteer(1);
  for (int i = 0; i < 300; ++i) {
    // Puts back only the height and keeps the steered x; without this the hook would rise to the
    // surface within the 300 frames and its pull would end.
    hook->transform().SetLocalPosition({hook->transform().localPosition().x, -9, 0});
    Frames(1, dt);  // held down in the water all the while
  }
  // The two checks together pin the hook to the last half unit before the edge.
  EXPECT_LE(hook->transform().position().x, right);
  EXPECT_GT(hook->transform().position().x, right - 0.5f) << "held, it reaches the edge";
  engine().input().SetSteer(0);
  const float still = hook->transform().position().x;
  Frames(1, dt);
  EXPECT_EQ(hook->transform().position().x, still) << "let go, it steers nothing";
}

}  // namespace
}  // namespace gm::test
