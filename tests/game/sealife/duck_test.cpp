#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_recording.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/GamePlayScript.h"
#include "game/rig/NguoiCauScript.h"
#include "game/sealife/CFishScript.h"
#include "game/sealife/VitTroiScript.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

constexpr float kStep = 0.02f;  // one frame = one physics step

// The game's own duck template, physics layers and art, with the level play object and the
// duck sound around it.
class Duck : public GameFixture {
 protected:
  void SetUp() override {
    CopyGameData({"physics.json", "templates/VitTroi.json", "templates/Fish1.json",
                  "templates/DangerMark.json", "art"});
    WriteFile(dataDir() / "audio" / "clips.json", R"({"instruments": {}, "clips": [
      {"name": "quack", "peak": 0.2, "voices": [{"wave": "sine", "freq": 500, "length": 0.02,
        "env": {"attack": 0.001, "decay": 0.01, "sustain": 0, "release": 0.005}}]}]})");
  }

  // The duck at (x, y) with `fields` over the template's designer values; `extra` adds
  // scene objects.
  void Load(float x, float y, const std::string& fields, const std::string& extra = "") {
    // The doubled braces are literal JSON braces for fmt. The component entry names the template's
    // own VitTroiScript, so the given fields replace the template's values and the others stay.
    WriteScene("s", fmt::format(R"({{"objects": [
      {{"name": "SoundEffects", "components": [{{"type": "SoundEffectsHelper",
                                                "vitSound": "quack"}}]}},
      {{"name": "GamePlay", "components": [{{"type": "GamePlayScript"}}]}},
      {{"template": "VitTroi", "name": "vitTroi", "position": [{}, {}, 0],
       "components": [{{"type": "VitTroiScript"{}}}]}}{}
    ]}})",
                                x, y, fields.empty() ? "" : ", " + fields,
                                extra.empty() ? "" : ", " + extra));
    Start().LoadSceneNow("s");
  }

  World& world() { return engine().world(); }
  VitTroiScript& duck() { return *world().Find("vitTroi")->GetComponent<VitTroiScript>(); }
  Transform& at() { return duck().transform(); }
  Rigidbody2D& body() { return *duck().gameObject().GetComponent<Rigidbody2D>(); }
  bool Snaps() { return duck().gameObject().GetComponent<Animator>()->GetBool("dopmoi"); }
  std::string Picture() { return duck().gameObject().GetComponent<SpriteRenderer>()->sprite->name; }
  GamePlayScript& gamePlay() { return *world().Find("GamePlay")->GetComponent<GamePlayScript>(); }
  RecordingAudio& audio() { return dynamic_cast<RecordingAudio&>(engine().audio()); }
  double Now() { return engine().time().time; }
  void Steps(int n) { Frames(n, kStep); }

  static bool Mirrored(const Transform& t) {
    // Maps a point on the local right into the world: it lands left of the object when the object
    // is flipped, whether by negative scale or by a half turn.
    return t.TransformPoint(Vec3(1, 0, 0)).x < t.position().x;
  }
};

TEST_F(Duck, SwimsLegsBetweenItsBoundsAtItsOwnHeightWhereverItStarts) {
  constexpr float kMinX = -3, kMaxX = 3, kHeight = 0.9f;
  for (const float startY : {-2.0f, kHeight, 3.0f}) {
    SCOPED_TRACE(fmt::format("from y {}", startY));
    Load(-1, startY,
         fmt::format(R"("minX": {}, "maxX": {}, "maxY": {}, "speedMin": 2, "speedChange": 1)",
                     kMinX, kMaxX, kHeight));
    Steps(1);
    const VitTroiScript& d = duck();
    EXPECT_FLOAT_EQ(at().position().z, -1);
    EXPECT_EQ(d.target, Vec3(kMaxX, kHeight, -1)) << "the first leg heads for the right bound";
    // desired_velocity is a direction of length 1, not scaled by speed: from (-1, -2) to (3, 0.9)
    // the way is (4, 2.9), which gives about (0.81, 0.59).
    const Vec2 firstLeg = glm::normalize(Vec2(kMaxX, kHeight) - Vec2(-1, startY));
    EXPECT_NEAR(d.desired_velocity.x, firstLeg.x, 1e-4);
    EXPECT_NEAR(d.desired_velocity.y, firstLeg.y, 1e-4);

    int legs = 1;
    float headingFor = kMaxX;
    // The step limit keeps a duck that never turns from hanging the test. A leg of 6 units at a
    // speed of at least 2 takes about 3 s, or 150 steps, so 2000 leave ample room.
    for (int step = 0; step < 2000 && legs < 5; ++step) {
      Steps(1);
      EXPECT_NEAR(body().velocity.x, d.velocity.x, 1e-4) << "the body moves by the duck's velocity";
      EXPECT_NEAR(body().velocity.y, d.velocity.y, 1e-4);
      // A change of target.x is what marks a turn; the checks below run just on the step where a
      // new leg begins.
      if (d.target.x == headingFor) continue;
      ++legs;
      headingFor = d.target.x;
      SCOPED_TRACE(fmt::format("leg {}", legs));
      EXPECT_EQ(headingFor, legs % 2 == 0 ? kMinX : kMaxX) << "legs alternate between the bounds";
      EXPECT_EQ(Mirrored(at()), legs % 2 == 0);
      EXPECT_EQ(d.target.y, kHeight);
      EXPECT_NEAR(at().position().y, kHeight, 0.1) << "later legs start at its height";
      EXPECT_NEAR(d.desired_velocity.y, 0, 0.02) << "and run level";
      // Each new leg draws its speed between speedMin and speedMin + speedChange, here 2 to 3.
      EXPECT_GE(d.speed, 2);
      EXPECT_LE(d.speed, 3);
      EXPECT_NEAR(glm::length(d.velocity), d.speed, 1e-4);
    }
    EXPECT_EQ(legs, 5);
  }
}

TEST_F(Duck, TurnsOnEveryStepItSpendsAtOrBeyondASideBound) {
  struct Row {
    float x;
    std::vector<float> xs;  // after each physics step
    std::vector<bool> mirrored;
    float headsFor;
    float minX = -3, maxX = 3;
  };
  // A turn shifts the duck 0.3 inwards and flips its picture, and it repeats on every step that
  // starts at or beyond a bound. From -3.7 it goes to -3.4, -3.1 and -2.8, three flips that end
  // mirrored, and then rests inside -3. In the last row the left turn takes -0.1 to 0.2, which is
  // past 0.1, so the right turn follows in the same step: back to -0.1, flipped twice, heading
  // left. That result depends on the left bound being handled before the right one.
  const Row rows[] = {
      {0, {0, 0, 0}, {false, false, false}, 3},
      {-3, {-2.7f, -2.7f, -2.7f}, {true, true, true}, 3},
      {-3.7f, {-3.4f, -3.1f, -2.8f}, {true, false, true}, 3},
      {3, {2.7f, 2.7f, 2.7f}, {true, true, true}, -3},
      {3.5f, {3.2f, 2.9f, 2.9f}, {true, false, false}, -3},
      // Pushed past the right bound by the left turn, it turns straight back, every step.
      {-0.1f, {-0.1f, -0.1f, -0.1f}, {false, false, false}, -0.1f, -0.1f, 0.1f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(fmt::format("from x {}", r.x));
    // Standing still, so only the turns move it.
    Load(r.x, 0.9f,
         fmt::format(R"("minX": {}, "maxX": {}, "speedMin": 0, "speedChange": 0)", r.minX, r.maxX));
    for (std::size_t i = 0; i < r.xs.size(); ++i) {
      Steps(1);
      EXPECT_NEAR(at().position().x, r.xs[i], 1e-4) << "step " << i + 1;
      EXPECT_EQ(Mirrored(at()), r.mirrored[i]) << "step " << i + 1;
    }
    EXPECT_FLOAT_EQ(duck().target.x, r.headsFor);
  }
}

TEST_F(Duck, SnapsForOneFrameAtTheDesignerTimeThenEveryFourToSixWholeSeconds) {
  constexpr double kPictureHold = 0.35;  // the template's Animator keeps the snap visible
  constexpr float kFrame = 1.0f / 16;    // exact in binary, so waits end on a frame
  Load(0, 0.9f, R"("timeDopMoi": 2.5)");
  Frames(1, kFrame);
  const double started = Now();
  std::vector<double> snaps;
  std::vector<float> gaps;
  bool lastShown = false;
  double lastSnapFrame = -1;
  while (Now() < started + 200) {
    Frames(1, kFrame);
    const bool shown = Snaps();
    if (shown) lastSnapFrame = Now();
    // The picture outlasts the one-frame flag: 0.35 s is 5.6 frames of 1/16 s, so the snap is
    // visible in the flagged frame and the five after it. A negative lastSnapFrame means no snap
    // yet.
    const bool held = lastSnapFrame >= 0 && Now() < lastSnapFrame + kPictureHold;
    EXPECT_EQ(Picture(), held ? "duck_snap" : "duck") << "at " << Now();
    if (shown) {
      EXPECT_FALSE(lastShown) << "a snap shows for one frame only, at " << Now();
      // Shown in the frame after the timer set it.
      snaps.push_back(Now() - kFrame);
      // By the time the snap shows, timeDopMoi already holds the next wait, so gaps[i - 1] is the
      // time between snaps i - 1 and i.
      gaps.push_back(duck().timeDopMoi);
    }
    lastShown = shown;
  }
  // Even if every wait were 6 s, the 197.5 s after the first snap would hold 32 more, so 30 is a
  // floor that does not depend on the random draws.
  ASSERT_GE(snaps.size(), 30u);
  EXPECT_NEAR(snaps[0] - started, 2.5, 1e-6);
  std::set<float> seen;
  for (std::size_t i = 1; i < snaps.size(); ++i) {
    EXPECT_NEAR(snaps[i] - snaps[i - 1], gaps[i - 1], 1e-6) << "snap " << i;
    seen.insert(gaps[i - 1]);
  }
  // Waits are whole numbers, which floats hold exactly, so they can be compared as set members;
  // all three have to turn up, and nothing else.
  EXPECT_EQ(seen, (std::set<float>{4, 5, 6}));
}

TEST_F(Duck, NeitherSwimsNorSnapsWhileTheGameIsPaused) {
  Load(0, 0.9f, R"("timeDopMoi": 1, "speedMin": 2, "speedChange": 0)");
  Frames(25, kStep);  // half a second of play
  engine().SetTimeScale(0);
  // Half a second of the 1 s wait is used up by now; the pause has to keep that remainder, neither
  // running it down nor starting it again.
  const Vec3 stopped = at().position();
  for (int i = 0; i < 200; ++i) {
    Frames(1, kStep);
    EXPECT_FALSE(Snaps());
  }
  EXPECT_EQ(at().position(), stopped);
  engine().SetTimeScale(1);
  int frames = 0;
  // The limit of 100 frames turns a duck that never snaps again into a failed count instead of an
  // endless loop.
  while (!Snaps() && frames < 100) {
    Frames(1, kStep);
    ++frames;
  }
  // The other half second of the wait, plus the frame that shows the snap.
  EXPECT_EQ(frames, 27);
  // The duck is still on its first leg, towards the right bound, so swimming on means a larger x.
  EXPECT_GT(at().position().x, stopped.x);
}

// The hook catches only objects tagged "fish", the slow-down pickup slows only those, and the
// level waits only for those; the duck's head lives on a layer the hook never meets.
TEST_F(Duck, IsNoFishAndNeverMeetsTheHook) {
  Load(0, 0.9f, "");
  Steps(1);
  GameObject& d = duck().gameObject();
  EXPECT_NE(d.tag(), "fish");
  EXPECT_EQ(d.GetComponent<CFishScript>(), nullptr);
  EXPECT_TRUE(gamePlay().checkNullFish()) << "a level with only the duck has no fish left";
  const PhysicsSettings layers = PhysicsSettings::Load(dataDir());
  const LayerFilter duckLayer = *layers.Filter("Duck");
  // A layer's mask holds the category bits it may touch. A zero result rules out contact with the
  // hook, and a nonzero one lets the duck reach the fisherman.
  EXPECT_EQ(duckLayer.mask & layers.Filter("Hook")->category, 0);
  EXPECT_NE(duckLayer.mask & layers.Filter("Fisherman")->category, 0);
}

// Heads swimming through the fisherman in the physics world: two passes each.
TEST_F(Duck, HeadsSwimmingThroughTheFishermanBloodyHimAndOnlyTheDuckCostsScore) {
  struct Row {
    const char* what;
    std::string swimmer;  // besides the duck, which stays far away when not under test
    bool duckSwims;
    int bloodyPasses;
    int scoreChange;
    int quacks;
  };
  auto fish = [](bool big) {
    return fmt::format(R"({{"template": "Fish1", "name": "1001", "position": [-2.5, 1.8, 0],
      "components": [{{"type": "CFishScript", "minX": -3.5, "maxX": 3, "minY": 1.8, "maxY": 1.8,
                      "speedMin": 3, "speedChange": 0, "isBigFish": {}}}]}})",
                       big);
  };
  const Row rows[] = {
      {"duck", "", true, 2, -60, 2},
      {"big fish", fish(true), false, 2, 0, 0},
      {"small fish", fish(false), false, 0, 0, 0},
  };
  const std::string fisherman = R"({"name": "nguoiCau", "position": [0, 1.8, 0],
      "components": [{"type": "BoxCollider2D", "size": [1, 1], "layer": "Fisherman"},
                     {"type": "NguoiCauScript", "blood": "nguoiCau/blood"}],
      "children": [{"name": "blood", "active": false}]})";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string extra = fisherman + (r.swimmer.empty() ? "" : ", " + r.swimmer);
    // The duck's head rides 0.57 above its body, level with the fisherman's middle.
    Load(r.duckSwims ? -2.5f : 50, 1.23f,
         R"("minX": -3.5, "maxX": 3, "maxY": 1.23, "speedMin": 3, "speedChange": 0,
            "score": 30)",
         extra);
    if (!r.duckSwims) duck().gameObject().SetActive(false);
    Steps(1);
    gamePlay().cast.Reset(100);
    audio().TakeLabels();
    GameObject& blood = *world().FindPath("nguoiCau/blood");
    int passes = 0;
    bool bleeding = false;
    // Out to the right bound, back past him, and on towards the left bound.
    for (int step = 0; step < 175; ++step) {
      Steps(1);
      if (blood.activeSelf() && !bleeding) ++passes;
      bleeding = blood.activeSelf();
    }
    EXPECT_EQ(passes, r.bloodyPasses);
    EXPECT_FALSE(bleeding) << "the blood goes once the head has left";
    EXPECT_EQ(gamePlay().cast.tally(), 100 + r.scoreChange);
    EXPECT_EQ(audio().TakeLabels(), std::vector<std::string>(r.quacks, "MakeVitSound"));
  }
}

}  // namespace
}  // namespace gm::test
