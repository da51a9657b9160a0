/*
 * Drives one fish through swimming, hanging on the hook and flying to the basket, and checks each
 * stage to the step. Load writes a small scene, starts the engine and runs one step; a flight then
 * takes FindRig, Catch and EndPull, because a fish follows the hook and reads the line only after
 * its delayed look-up, and flies only once the line is idle. No cast is run here: the helpers set
 * the fish's action and the line's state by hand. Swimming is checked through ExpectHeadingFor,
 * which ties target, direction and speed together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/audio_recording.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/CGameManager.h"
#include "game/levels/GamePlayScript.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/ThuyenScript.h"
#include "game/sealife/CFishScript.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

using Json = nlohmann::json;
constexpr float kStep = 0.02f;  // one frame = one physics step

// What a test varies about its scene. A leg's speed lies between speedMin and speedMin +
// speedChange, so setting both to zero pins the fish. With inGroup, `at` is local to a parent
// standing at y -1.
struct FishSetup {
  Vec3 at{0, -10, 0};
  float minX = -5, maxX = 5, minY = -12, maxY = -8;
  float speedMin = 1, speedChange = 2;
  bool big = false;
  bool inGroup = false;
  // At 3.05 the basket lies between two steps of a flight that starts at -2 and moves 0.1 a step
  // (3.0, then 3.1), so rounding can't shift the landing by a step.
  Vec3 basket{3.05f, 2, 0};
  Vec3 scale{1, 1, 1};
};

// A play scene cut down to what a fish meets: the rig, the basket, the level and the sounds.
class Fish : public GameFixture {
 protected:
  // May be called again within a test to start over with another setup. The one step at the end
  // means that the fish has already chosen its first leg, and has already made one turn if it was
  // placed beyond a bound.
  void Load(const FishSetup& s) {
    WriteFile(dataDir() / "audio" / "clips.json", R"({"instruments": {}, "clips": [
      {"name": "coin", "peak": 0.2, "voices": [{"wave": "sine", "freq": 800, "length": 0.02,
        "env": {"attack": 0.001, "decay": 0.01, "sustain": 0, "release": 0.005}}]},
      {"name": "bitten", "peak": 0.2, "voices": [{"wave": "sine", "freq": 300, "length": 0.02,
        "env": {"attack": 0.001, "decay": 0.01, "sustain": 0, "release": 0.005}}]}]})");
    Json scene = Json::parse(R"({"objects": [
      {"name": "GM", "components": [{"type": "CGameManager"}]},
      {"name": "SoundEffects", "components": [{"type": "SoundEffectsHelper",
                                               "coinCollect": "coin", "biDopSound": "bitten"}]},
      {"name": "Rod", "children": [{"name": "luoiCau", "tag": "luoiCau", "position": [1, -4, 0]}]},
      {"name": "dayCau", "components": [{"type": "DayCauScript"}]},
      {"name": "thuyen", "components": [{"type": "ThuyenScript"}]},
      {"name": "GamePlay", "components": [{"type": "GamePlayScript"}]},
      {"name": "nguoiCau", "position": [40, 40, 0],
       "components": [{"type": "BoxCollider2D", "size": [1, 1]}]}
    ]})");
    scene["objects"].push_back(
        {{"name", "gioCa"}, {"position", {s.basket.x, s.basket.y, s.basket.z}}});
    Json fish = {{"name", "1001"},
                 {"tag", "fish"},
                 {"position", {s.at.x, s.at.y, s.at.z}},
                 {"scale", {s.scale.x, s.scale.y, s.scale.z}},
                 {"components",
                  {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                   {{"type", "BoxCollider2D"}, {"size", {2, 1}}},
                   {{"type", "CFishScript"},
                    {"minX", s.minX},
                    {"maxX", s.maxX},
                    {"minY", s.minY},
                    {"maxY", s.maxY},
                    {"score", 25},
                    {"speedMin", s.speedMin},
                    {"speed", s.speedMin},
                    {"speedChange", s.speedChange},
                    {"isBigFish", s.big}}}}};
    if (s.inGroup) {
      scene["objects"].push_back(
          {{"name", "Band"}, {"position", {0, -1, 0}}, {"children", {fish}}});
    } else {
      scene["objects"].push_back(fish);
    }
    WriteScene("s", scene.dump());
    Start().LoadSceneNow("s");
    Steps(1);
    // Keep the level clock from ending the level while a test runs.
    gamePlay().scoreMax = 1000000;
  }

  World& world() { return engine().world(); }
  // Looked up anew on each call, and among inactive objects too, because EndPull has to reach the
  // fish while it is hidden.
  CFishScript& fish() {
    return *world().FindAllNamed("1001", true).front()->GetComponent<CFishScript>();
  }
  Transform& ft() { return fish().transform(); }
  Rigidbody2D& body() { return *fish().gameObject().GetComponent<Rigidbody2D>(); }
  Transform& hook() { return world().Find("luoiCau")->transform(); }
  DayCauScript& line() { return *world().Find("dayCau")->GetComponent<DayCauScript>(); }
  ThuyenScript& boat() { return *world().Find("thuyen")->GetComponent<ThuyenScript>(); }
  GamePlayScript& gamePlay() { return *world().Find("GamePlay")->GetComponent<GamePlayScript>(); }
  // The cast to a reference throws if the engine runs with another kind of audio, so a wrong
  // set-up can't pass as silence.
  RecordingAudio& audio() { return dynamic_cast<RecordingAudio&>(engine().audio()); }
  void Steps(int n) { Frames(n, kStep); }
  // Past the fish's delayed look-up of the hook and the line.
  void FindRig() { Steps(26); }

  // What the hook does on a catch and at the end of the pull.
  void Catch() {
    // The line has to be pulling before the fish is marked as caught: a caught fish that finds the
    // line idle takes off on its next step instead of hanging.
    line().typeAction = TypeAction::KeoCau;
    fish().fishAction = EnumFishAction::CanCau;
    fish().gameObject().SetParent(nullptr);
  }
  // The fish is hidden before the line goes idle, so the two steps here can't start its flight. It
  // is shown again without a further step, which makes the caller's next step the first of the
  // flight.
  void EndPull() {
    fish().gameObject().SetActive(false);
    line().typeAction = TypeAction::Nghi;
    Steps(2);
    fish().gameObject().SetActive(true);
  }
  // Runs physics steps until the fish swims again; the number of steps taken.
  int FlyHome() {
    // The count includes the step on which the flight starts, since that one already moves the
    // fish. A fish that never lands gives 1000 instead of hanging the test, and one that is
    // already swimming gives 0.
    int steps = 0;
    while (fish().fishAction != EnumFishAction::Boi && steps < 1000) {
      Steps(1);
      ++steps;
    }
    return steps;
  }

  // Takes a point one unit along the fish's own x axis and looks on which side of the fish it
  // falls in the world, so the result doesn't depend on how the flip is made.
  static bool Mirrored(const Transform& t) {
    return t.TransformPoint(Vec3(1, 0, 0)).x < t.position().x;
  }
  // Holds at the turn and also later on the same leg, because moving straight towards the target
  // leaves the direction unchanged. The height is only checked against its range, as it is picked
  // anew for each leg. The fish must not stand exactly on its target, or the division by the
  // distance has no meaning.
  void ExpectHeadingFor(float boundX) {
    const CFishScript& f = fish();
    EXPECT_FLOAT_EQ(f.target.x, boundX);
    EXPECT_GE(f.target.y, f.minY);
    EXPECT_LE(f.target.y, f.maxY);
    EXPECT_FLOAT_EQ(f.target.z, ft().position().z);
    EXPECT_GE(f.speed, f.speedMin);
    EXPECT_LE(f.speed, f.speedMin + f.speedChange);
    const Vec2 to = Vec2(f.target) - Vec2(ft().position());
    const Vec2 unit = to / glm::length(to);
    EXPECT_NEAR(f.desired_velocity.x, unit.x, 1e-5);
    EXPECT_NEAR(f.desired_velocity.y, unit.y, 1e-5);
    EXPECT_NEAR(f.velocity.x, unit.x * f.speed, 1e-5);
    EXPECT_NEAR(f.velocity.y, unit.y * f.speed, 1e-5);
  }
};

TEST_F(Fish, StartsAtSeaLifeDepthHeadingForTheRightBound) {
  FishSetup s;
  // Under the group at y -1 the local y of -9 becomes -10 in the world. The z of 4 is there to
  // show that the fish replaces it with -1.
  s.at = {-1, -9, 4};
  s.inGroup = true;
  s.scale = {0.8f, 0.8f, 1};
  Load(s);
  EXPECT_EQ(fish().fishAction, EnumFishAction::Boi);
  EXPECT_FLOAT_EQ(fish().positionOld.z, -1);
  EXPECT_FLOAT_EQ(fish().positionOld.y, -10) << "recorded in world units, under its group";
  EXPECT_EQ(fish().scaleOld, Vec3(0.8f, 0.8f, 1));
  EXPECT_EQ(fish().parent, world().Find("Band"));
  EXPECT_EQ(fish().luoiCau, nullptr) << "the rig is looked up half a second later";
  EXPECT_EQ(fish().dayCauScript, nullptr);
  FindRig();
  EXPECT_EQ(fish().luoiCau, world().Find("luoiCau"));
  EXPECT_EQ(fish().dayCauScript, &line());
}

TEST_F(Fish, TurnsBackAtEachSideBoundWithANewHeightAndSpeed) {
  struct Row {
    float x;
    EnumFishAction action;
    float afterX;
    float headFor;  // NAN: keeps its leg
    // Half turns made in the one call; two of them cancel out, so only an odd number leaves the
    // fish mirrored.
    int turns;
    float minX = -5, maxX = 5;
  };
  // A turn moves the fish 0.3 inward once, however far out it is: -7 becomes -6.7, which is still
  // outside. Standing exactly on a bound already counts as reaching it. In the last row -0.1 + 0.3
  // = 0.2 passes the right bound of 0.1, and the second turn brings it back to -0.1; this works
  // because the left side is checked before the right.
  const Row rows[] = {
      {0, EnumFishAction::Boi, 0, NAN, 0},
      {-5, EnumFishAction::Boi, -4.7f, 5, 1},
      {-7, EnumFishAction::Boi, -6.7f, 5, 1},
      {5, EnumFishAction::Boi, 4.7f, -5, 1},
      {6, EnumFishAction::Boi, 5.7f, -5, 1},
      {6, EnumFishAction::CanCau, 6, NAN, 0},
      {6, EnumFishAction::NhayVaoGio, 6, NAN, 0},
      // Pushed past the right bound by the left turn, it turns straight back.
      {-0.1f, EnumFishAction::Boi, -0.1f, -0.1f, 2, -0.1f, 0.1f},
  };
  Load({});
  for (const Row& r : rows) {
    CFishScript& f = fish();
    f.minX = r.minX;
    f.maxX = r.maxX;
    f.fishAction = r.action;
    // One fish serves every row, so the flip left by the row before has to be cleared for the
    // count of turns to hold.
    ft().SetRotation(glm::identity<Quat>());
    ft().SetPosition(Vec3(r.x, -10, -1));
    // A target no leg could have, so a row without a turn can prove that it was left alone.
    f.target = Vec3(99, 99, 99);
    f.checkQuayDau();
    EXPECT_NEAR(ft().position().x, r.afterX, 1e-5) << "from x " << r.x;
    EXPECT_EQ(Mirrored(ft()), r.turns % 2 == 1) << "from x " << r.x;
    if (std::isnan(r.headFor)) {
      EXPECT_EQ(f.target, Vec3(99, 99, 99)) << "from x " << r.x;
    } else {
      SCOPED_TRACE(r.x);
      ExpectHeadingFor(r.headFor);
    }
  }
}

TEST_F(Fish, SwimsStraightLegsFromBoundToBoundAtAFixedSpeed) {
  FishSetup s;
  s.at = {0, -10, 0};
  s.minX = -2;
  s.maxX = 2;
  s.speedMin = 3;
  s.speedChange = 2;
  Load(s);
  ExpectHeadingFor(2);
  std::vector<float> legTargets{fish().target.x};
  std::vector<float> speeds{fish().speed};
  // A leg is shorter than 5.7 units (4 across, at most 4 in height), which takes at most 95 steps
  // at the lowest speed of 3. The three turns needed for four targets therefore fit well within
  // 400 steps.
  for (int i = 0; i < 400 && legTargets.size() < 4; ++i) {
    const Vec2 before = fish().velocity;
    Steps(1);
    EXPECT_EQ(body().velocity, fish().velocity) << "the body is given the leg's velocity";
    if (fish().target.x != legTargets.back()) {
      legTargets.push_back(fish().target.x);
      speeds.push_back(fish().speed);
      SCOPED_TRACE(legTargets.size());
      ExpectHeadingFor(legTargets.back());
      // The first leg goes right unmirrored, so the fish is mirrored whenever the number of legs
      // so far is even.
      EXPECT_EQ(Mirrored(ft()), legTargets.size() % 2 == 0);
    } else {
      EXPECT_EQ(fish().velocity, before) << "nothing bends a leg";
    }
    // At the top speed of 5 a step covers 0.1, so a fish may pass its bound by a little before it
    // turns; the half unit allows for that.
    EXPECT_GT(ft().position().x, -2.5f);
    EXPECT_LT(ft().position().x, 2.5f);
    EXPECT_GE(ft().position().y, -12.5f);
    EXPECT_LE(ft().position().y, -7.5f);
  }
  EXPECT_EQ(legTargets, (std::vector<float>{2, -2, 2, -2}));
  EXPECT_NE(speeds[1], speeds[2]) << "a new speed at every turn";
}

TEST_F(Fish, StuckBeyondABoundTurnsOnEveryStepUntilInside) {
  FishSetup s;
  s.at = {5.5f, -10, 0};
  s.speedMin = 0;
  s.speedChange = 0;  // the body stays put; only the turns move the fish
  Load(s);
  // The first frame already stepped once: 5.5 -> 5.2.
  EXPECT_NEAR(ft().position().x, 5.2f, 1e-5);
  EXPECT_TRUE(Mirrored(ft()));
  Steps(1);
  EXPECT_NEAR(ft().position().x, 4.9f, 1e-5);
  EXPECT_FALSE(Mirrored(ft())) << "mirrored once per step spent beyond the bound";
  // 4.9 is inside the bound of 5, so the turns stop and, with no speed, the fish stays there.
  Steps(3);
  EXPECT_NEAR(ft().position().x, 4.9f, 1e-5);
  // Both turns were made at the right bound, so the target is the left one even though the second
  // flip left the fish facing right again.
  EXPECT_FLOAT_EQ(fish().target.x, -5);
}

TEST_F(Fish, HangsHalfItsHeightBelowTheHookTurningToPointUp) {
  Load({});
  FindRig();
  Catch();
  Steps(1);
  EXPECT_EQ(fish().velocity, Vec2(0, 0));
  EXPECT_EQ(body().velocity, Vec2(0, 0));
  const auto* collider = fish().gameObject().GetComponent<Collider2D>();
  EXPECT_NEAR(ft().position().x, 1, 1e-5);
  EXPECT_NEAR(ft().position().y, -4 - 0.5f * collider->bounds().size.y, 1e-4);
  EXPECT_FLOAT_EQ(ft().position().z, -1);
  // The angle is measured from no rotation at all and has no sign, so the 90 degree goal reads as
  // 45 here.
  const float firstTurn = glm::degrees(glm::angle(ft().rotation()));
  EXPECT_NEAR(firstTurn, 45, 1) << "half way on the first frame";
  const struct {
    Vec3 hookAt;
    float rodTurn;
  } moves[] = {{{3, -20, 0}, 0}, {{-6, -2, 0}, 30}, {{0, -50, 0}, -90}};
  for (const auto& m : moves) {
    // The hook is a child of the rod and swings with it, so the rod is turned first and the hook
    // placed afterwards.
    world().Find("Rod")->transform().SetLocalEulerAngles(Vec3(0, 0, m.rodTurn));
    hook().SetPosition(m.hookAt);
    Steps(20);
    // The rod's quaternion parts are taken as degrees: a turn of the rod tilts the hanging
    // fish by sin(half the turn) degrees only.
    const float goal = 90 + std::sin(glm::radians(m.rodTurn) / 2);
    EXPECT_NEAR(glm::degrees(glm::angle(ft().rotation())), std::abs(goal), 1e-2) << m.rodTurn;
    // Height of the upright box around a 2 by 1 collider turned by `goal`: 2 * |sin| + 1 * |cos|.
    // At 90 degrees that is 2; with the rod turned by 30 the goal is about 90.26 and the height
    // about 2.0045.
    const float tall =
        2 * std::abs(std::sin(glm::radians(goal))) + std::abs(std::cos(glm::radians(goal)));
    EXPECT_NEAR(collider->bounds().size.y, tall, 1e-4) << "upright, as tall as it is long";
    EXPECT_NEAR(ft().position().y, m.hookAt.y - tall / 2, 1e-4);
    EXPECT_NEAR(ft().position().x, m.hookAt.x, 1e-4);
  }
}

TEST_F(Fish, AHookedFishHoldsStillWhileThePlayIsPausedAndCatchesUpAfter) {
  Load({});
  Catch();
  Steps(3);
  EXPECT_GT(glm::length(Vec2(ft().position()) - Vec2(hook().position())), 3)
      << "no hook to follow before the look-up";
  FindRig();
  EXPECT_NEAR(ft().position().x, 1, 1e-4);
  // Only the game state is paused; the engine's time goes on, so the steps below do run and the
  // fish itself has to hold still.
  CGameManager::Instance->gameState = EnumStateGame::Pause;
  hook().SetPosition({-2, -30, 0});
  const Vec3 paused = ft().position();
  Steps(5);
  EXPECT_EQ(ft().position(), paused);
  EXPECT_EQ(body().velocity, Vec2(0, 0));
  CGameManager::Instance->gameState = EnumStateGame::Play;
  // One step is enough, since a hanging fish is put straight at the hook's place and doesn't drift
  // towards it.
  Steps(1);
  EXPECT_NEAR(ft().position().x, -2, 1e-4);
  EXPECT_LT(ft().position().y, -30);
}

TEST_F(Fish, FliesOnlyWhenShownAgainWithTheRigIdle) {
  FishSetup s;
  s.at = {-2, -10, 0};
  Load(s);
  Catch();
  line().typeAction = TypeAction::Nghi;  // as if the pull had already ended
  Steps(3);
  EXPECT_EQ(fish().fishAction, EnumFishAction::CanCau) << "no flight before the line is known";
  // Back to pulling before the look-up completes; with the line left idle the fish would take off
  // as soon as it knew the line.
  line().typeAction = TypeAction::KeoCau;
  FindRig();
  EXPECT_EQ(fish().fishAction, EnumFishAction::CanCau) << "still pulling";
  // The hanging fish takes over the hook's x, which becomes the start of the flight.
  hook().SetPosition({-1.5f, -3, 0});
  Steps(1);
  EndPull();
  EXPECT_EQ(fish().fishAction, EnumFishAction::CanCau) << "hidden fish run nothing";
  const float x1 = ft().position().x;
  Steps(1);
  EXPECT_EQ(fish().fishAction, EnumFishAction::NhayVaoGio);
  EXPECT_EQ(fish().point1, Vec3(x1, 2, -1)) << "starts at its own x, at the basket's height";
  // The top of the arc is half way to the basket and one unit above it: from about -1.5 that is x
  // 0.775, y 3.
  EXPECT_FLOAT_EQ(fish().point2.x, x1 + (3.05f - x1) * 0.5f);
  EXPECT_FLOAT_EQ(fish().point2.y, 3);
  EXPECT_EQ(fish().point3, Vec3(3.05f, 2, 0));
  EXPECT_FLOAT_EQ(fish().deltaX, 0.1f);
  EXPECT_NEAR(ft().position().x, x1 + 0.1f, 1e-5) << "the first step already moves";
  EXPECT_NEAR(ft().position().y, fish().CaculatorY(x1 + 0.1f), 1e-5);
  // The turn from hanging on the hook is gone when the flight starts; what is left is the tilt of
  // 5 degrees a second, 0.1 degrees after one step.
  EXPECT_NEAR(glm::degrees(glm::angle(ft().rotation())), 5 * kStep, 1e-3);
}

struct Landing {
  bool big;
  float fromX;
  int steps;  // physics steps from the start of the flight to the arrival
};

TEST_F(Fish, ArrivalScoresOnceSetsTheBoatFreeAndStartsSwimmingAgain) {
  const Landing rows[] = {
      {false, -2, 51},    // -2 + 51 * 0.1 reaches 3.05
      {false, 3.05f, 1},  // straight above the basket: no arc, lands on the first step
      {false, 5, 1},      // right of the basket
      {true, -2, 87},     // past the basket to 4.05: -2 + 87 * 0.07
      {true, 4.05f, 1},
  };
  for (const Landing& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.big ? "big" : "small") << " fish from " << r.fromX);
    FishSetup s;
    s.at = {r.fromX, -10, 0};
    s.big = r.big;
    s.inGroup = true;
    s.scale = {1.5f, 1.5f, 1};
    Load(s);
    FindRig();
    Catch();
    hook().SetPosition({r.fromX, -3, 0});
    Steps(1);
    // Cleared by hand so that only the landing can account for the flag being set afterwards.
    boat().ableMove = false;
    audio().TakeLabels();
    const Vec3 start = fish().positionOld;
    EndPull();
    const int steps = FlyHome();
    EXPECT_EQ(steps, r.steps);
    const Vec3 end = r.big ? Vec3(4.05f, 1, -1) : Vec3(3.05f, 2, 0);
    EXPECT_NEAR(glm::length(fish().point3 - end), 0, 1e-5)
        << (r.big ? "a big fish aims one unit past and below the basket" : "into the basket");
    EXPECT_FLOAT_EQ(fish().point2.y, r.big ? 3.5f : 3);
    EXPECT_EQ(gamePlay().cast.tally(), r.big ? -25 : 25);
    EXPECT_TRUE(boat().ableMove);
    EXPECT_EQ(audio().TakeLabels(), r.big ? std::vector<std::string>{}
                                          : std::vector<std::string>{"MakeCoinCollectSound"});
    EXPECT_TRUE(engine().log().TakeLines().empty()) << "a fish logs nothing, arc or not";
    if (r.big) {
      EXPECT_EQ(ft().localScale(), Vec3(1.5f, 1.5f, 1)) << "a big fish keeps its size";
      EXPECT_EQ(fish().gameObject().parent(), nullptr) << "and swims on from where it landed";
      // The step that would reach the end is not carried out. From -2 a big fish is at -2 + 86 *
      // 0.07 = 4.02 after 86 steps; the 87th would pass 4.05, so it lands from 4.02.
      const float landX = fish().point1.x + static_cast<float>(steps - 1) * 0.07f;
      EXPECT_NEAR(ft().position().x, landX, 1e-3);
      // A flight that lands on its first step has no arc to ask for a height, so the fish is
      // expected at the starting height, that of the basket.
      EXPECT_NEAR(ft().position().y, steps > 1 ? fish().CaculatorY(landX) : 2, 1e-3);
    } else {
      EXPECT_NEAR(glm::length(ft().position() - start), 0, 1e-5) << "back where it started";
      EXPECT_EQ(ft().localScale(), Vec3(1.5f, 1.5f, 1));
      EXPECT_EQ(ft().rotation(), glm::identity<Quat>());
      EXPECT_EQ(fish().gameObject().parent(), world().Find("Band"));
    }
    ExpectHeadingFor(fish().maxX);
    Steps(60);
    EXPECT_EQ(gamePlay().cast.tally(), r.big ? -25 : 25) << "scored once";
  }
}

TEST_F(Fish, TheFlightShrinksASmallFishAndHaltsWithThePhysics) {
  FishSetup s;
  s.at = {-2, -10, 0};
  Load(s);
  FindRig();
  Catch();
  hook().SetPosition({-2, -3, 0});
  Steps(1);
  EndPull();
  Steps(10);
  // The size is multiplied by 0.98 on each flight step, the first included, which leaves about
  // 0.817 after ten.
  EXPECT_NEAR(ft().localScale().x, std::pow(0.98f, 10.0f), 1e-5);
  const Vec3 at = ft().position();
  engine().SetTimeScale(0);
  Frames(20, kStep);
  EXPECT_EQ(ft().position(), at) << "paused";
  engine().SetTimeScale(1);
  // The flight from -2 takes 51 steps and ten were made before the pause, so 41 remain if the
  // halted frames counted for nothing.
  EXPECT_EQ(FlyHome(), 41);
  EXPECT_EQ(gamePlay().cast.tally(), 25);
}

TEST_F(Fish, OnlyABigFishPassingTheFishermanPlaysTheBittenSound) {
  for (bool big : {false, true}) {
    FishSetup s;
    s.big = big;
    s.speedMin = 0;
    s.speedChange = 0;
    Load(s);
    audio().TakeLabels();
    // The fisherman stands far beyond the fish's bounds, so each step also turns the fish and
    // moves it 0.3 to the left. After two steps it is 0.6 away, still overlapping, as the half
    // widths add up to 1.5.
    ft().SetPosition(world().Find("nguoiCau")->transform().position());
    Steps(2);
    EXPECT_EQ(audio().TakeLabels(),
              big ? std::vector<std::string>(3, "MakeBiDopSound") : std::vector<std::string>{})
        << (big ? "big" : "small");
  }
}

}  // namespace
}  // namespace gm::test
