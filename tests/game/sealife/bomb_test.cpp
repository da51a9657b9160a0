/*
 * Puts a bomb from its template near the fishing hook, or lets it drift, and checks when it blows
 * up, what that costs and how it comes back. Two tests set the hook's action, catch count and
 * position by hand after loading the scene, while the last one runs a real cast. Each blast is
 * read from the tally, the effect object, the floating text and the recorded sound.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/sealife/BomScript.h"
#include "game/sealife/pickup_scene.h"

namespace gm::test {
namespace {

using Labels = std::vector<std::string>;

class Bomb : public PickupScene {
 protected:
  // The floating texts under the canvas.
  std::vector<GameObject*> Texts() {
    std::vector<GameObject*> out;
    for (GameObject* child : Object("Canvas").children()) {
      // Other children of the canvas may be ordinary interface objects, so those with a Text
      // component alone count.
      if (child->GetComponent<Text>()) out.push_back(child);
    }
    return out;
  }
  // The world point under a floating text.
  Vec3 WorldUnder(GameObject& text) {
    // The text is placed by its anchor, which is read here as a viewport position and turned back
    // into world space.
    const Vec2 anchor = text.GetComponent<RectTransform>()->anchorMin;
    return Camera::Main(world())->ViewportToWorldPoint(Vec3(anchor.x, anchor.y, 10));
  }
  // The hook, pulling with `fish` caught, still at `at`.
  void HoldHook(TypeAction action, int fish, Vec3 at) {
    // Needs a loaded scene, since line and hook belong to it. The catch count is a static of the
    // hook's script, so it is set for each case.
    line->typeAction = action;
    LuoiCauScript::numberFishNow = fish;
    hook->transform().SetPosition(at);
  }
};

TEST_F(Bomb, GoesOffOnlyWhenTheRisingHookHasRoom) {
  struct Row {
    TypeAction action;
    int fish;  // on the hook, of 3
    bool explodes;
  };
  // The first two rows have an empty hook, so the action alone must hold the bomb back. The last
  // three fix the limit: 3 fish leave no room, 2 leave one place.
  const Row rows[] = {{TypeAction::Nghi, 0, false},
                      {TypeAction::ThaCau, 0, false},
                      {TypeAction::KeoCau, 3, false},
                      {TypeAction::KeoCau, 2, true},
                      {TypeAction::KeoCau, 0, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(fmt::format("action {}, {} fish", static_cast<int>(r.action), r.fish));
    Load();
    HoldHook(r.action, r.fish, Vec3(0, -4, 0));
    GameObject& bomb = Put("Bom", Vec3(0, -4, -1));
    // Without drift the bomb's x stays exactly 0, which the position check below relies on when
    // nothing explodes.
    bomb.GetComponent<BomScript>()->speed = 0;
    Steps(2);
    EXPECT_EQ(gamePlay->cast.tally(), r.explodes ? -BomScript::kPenalty : 0);
    EXPECT_EQ(Count("Explosion(Clone)"), r.explodes ? 1 : 0);
    EXPECT_EQ(Sounds(), r.explodes ? Labels{"MakeBomSound"} : Labels{});
    EXPECT_EQ(bomb.transform().position().x, r.explodes ? 100 : 0);
    EXPECT_EQ(line->typeAction, r.action) << "the rig goes on as it was";
    EXPECT_EQ(LuoiCauScript::numberFishNow, r.fish) << "the catch stays on the hook";
  }
}

TEST_F(Bomb, AnExplosionShowsTheLossWhereItWasAndTheBombReturnsAtItsDepth) {
  Load();
  HoldHook(TypeAction::KeoCau, 0, Vec3(0, -4, 0));
  GameObject& bomb = Put("Bom", Vec3(0.3f, -4, -1));
  ASSERT_GT(bomb.GetComponent<BomScript>()->speed, 0) << "the template's own drift";
  ASSERT_TRUE(RunUntil([&] { return gamePlay->cast.tally() != 0; }, 5));
  const Vec3 blast = world().Find("Explosion(Clone)")->transform().position();
  EXPECT_NEAR(blast.x, 0.3f, 0.1f);
  EXPECT_FLOAT_EQ(blast.y, -4);
  EXPECT_EQ(gamePlay->cast.tally(), -100);
  const std::vector<GameObject*> texts = Texts();
  ASSERT_EQ(texts.size(), 1u) << "level play's own text is not shown for it";
  EXPECT_EQ(texts[0]->GetComponent<Text>()->text, "\u2212$100");
  const Vec3 under = WorldUnder(*texts[0]);
  // The text may land from 2 left to 1 right of the blast and from 3 below to 2 above it. For a
  // blast at (0.3, -4) that is x -1.7 to 1.3 and y -7 to -2. The 1e-3 absorbs rounding in the trip
  // through the viewport.
  EXPECT_GE(under.x, blast.x - 2 - 1e-3);
  EXPECT_LE(under.x, blast.x + 1 + 1e-3);
  EXPECT_GE(under.y, blast.y - 3 - 1e-3);
  EXPECT_LE(under.y, blast.y + 2 + 1e-3);
  EXPECT_EQ(bomb.transform().position(), Vec3(100, -4, -1)) << "parked out of play";

  hook->transform().SetPosition(Vec3(20, -4, 0));  // out of the way of the return
  // The step counts add up from the blast: 73, 76, 101, 247 and 251, so each pair brackets one
  // deadline.
  Steps(73);
  EXPECT_EQ(Texts().size(), 1u);
  Steps(3);
  EXPECT_EQ(Texts().size(), 0u) << "the text goes after 1.5 s";
  EXPECT_EQ(Count("Explosion(Clone)"), 1);
  Steps(25);
  EXPECT_EQ(Count("Explosion(Clone)"), 0) << "the effect goes after 2 s";
  Steps(146);
  EXPECT_EQ(bomb.transform().position(), Vec3(100, -4, -1)) << "no drift while parked";
  Steps(4);
  const Vec3 back = bomb.transform().position();
  EXPECT_EQ(back.y, -4) << "back at its own depth";
  EXPECT_EQ(back.z, -1);
  // Drift runs to the left, so the few steps since the return can only lower x; the lower bound
  // alone needs slack.
  EXPECT_GE(back.x, -5 - 0.1f);
  EXPECT_LE(back.x, 5);
  EXPECT_NEAR(back.x, std::round(back.x), 0.1f) << "at a whole x, then drifting on";

  // Drops the sounds recorded so far, so the check at the end hears the second blast alone.
  Sounds();
  hook->transform().SetPosition(Vec3(back.x, -4, 0));
  ASSERT_TRUE(RunUntil([&] { return gamePlay->cast.tally() == -200; }, 5))
      << "ready to go off again";
  EXPECT_EQ(Sounds(), Labels{"MakeBomSound"});
}

TEST_F(Bomb, DriftsInFromTheRightAtItsDepthAndComesAgainEachTimeItLeaves) {
  Load();
  const Vec3 release(20, -7, -1);  // where the spawn scripts put bombs
  GameObject& bomb = Put("Bom", release);
  const BomScript& script = *bomb.GetComponent<BomScript>();
  const float speed = script.speed;
  const float minX = script.minX;
  ASSERT_GT(speed, 0);
  ASSERT_LT(minX, -9) << "it leaves the screen before it comes again";
  Steps(1);
  int comebacks = 0, onScreen = 0;
  float x = bomb.transform().position().x;
  // Steps from the release point to just past minX, with 2 spare for the cut-off fraction and the
  // jump back. With minX -12 and a drift of 0.03 a step, 32 / 0.03 gives 1066, so a lap is 1068.
  const int lap = static_cast<int>((release.x - minX) / (speed * kStep)) + 2;
  for (int i = 0; i < 2 * lap + 10; ++i) {
    Steps(1);
    const Vec3 p = bomb.transform().position();
    ASSERT_EQ(p.y, release.y) << "at its depth all the way";
    // Drift only lowers x, so a larger x means the bomb was put back at its start.
    if (p.x > x) {
      ++comebacks;
      EXPECT_EQ(p.x, release.x) << "in again from where it was released";
      EXPECT_LT(x - speed * kStep, minX) << "only once it has passed minX";
    } else {
      EXPECT_NEAR(x - p.x, speed * kStep, 1e-4);
    }
    if (std::abs(p.x) < 9) ++onScreen;
    x = p.x;
  }
  EXPECT_EQ(comebacks, 2);
  EXPECT_GT(onScreen, lap) << "more than half its time in view";
}

TEST_F(Bomb, ARisingHookCarriesItsCatchThroughAnExplosion) {
  // The fish lies below the bomb, so the hook must pass the bomb once going down empty and once
  // coming up with the catch.
  Load(Fish("f", 0, -6));
  GameObject& bomb = Put("Bom", Vec3(0, -3, -1));
  bomb.GetComponent<BomScript>()->speed = 0;
  hook->BeginFishing();
  ASSERT_TRUE(RunUntilAction(TypeAction::KeoCau));
  EXPECT_EQ(gamePlay->cast.tally(), 0) << "a dropping hook passes the bomb";
  ASSERT_TRUE(RunUntil([&] { return gamePlay->cast.tally() != 0; }));
  EXPECT_EQ(gamePlay->cast.tally(), -100);
  EXPECT_EQ(LuoiCauScript::numberFishNow, 1);
  EXPECT_EQ(line->typeAction, TypeAction::KeoCau);
  EXPECT_EQ(hook->velocity, Vec3(0, 1, 0)) << "and goes on up";
  ASSERT_TRUE(RunUntilAction(TypeAction::Nghi));
  // The fish swimming again marks the catch as delivered: its 10 on top of the -100 gives -90.
  ASSERT_TRUE(RunUntil([&] { return FishOf("f").fishAction == EnumFishAction::Boi; }));
  EXPECT_EQ(gamePlay->cast.tally(), -90) << "the tally may go below zero";
}

}  // namespace
}  // namespace gm::test
