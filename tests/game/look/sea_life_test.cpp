#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/GamePlayScript.h"
#include "game/look/BubbleField.h"
#include "game/look/FishLook.h"
#include "game/look/SeaSwell.h"
#include "game/look/SplashBurst.h"
#include "game/look/look_play_scene.h"
#include "game/rig/TypeAction.h"

namespace gm::test {
namespace {

class SeaLife : public LookPlayScene {
 protected:
  // A fish of the level that holds still where it is put.
  CFishScript& StillFish(const std::string& kind, Vec3 at) {
    GameObject& f = engine().Instantiate(engine().resources().GetTemplate(kind), at);
    auto* fish = f.GetComponent<CFishScript>();
    fish->speedMin = 0;
    fish->speedChange = 0;
    return *fish;
  }
  bool AnySplashJustStarted() {
    for (const char* path : {"Splashes/Splash1", "Splashes/Splash2"}) {
      const auto* splash = At(path).GetComponent<SplashBurst>();
      if (splash->playing() && splash->age() <= kStep * 1.5f) return true;
    }
    return false;
  }
};

// Five fish taken on one pull hang as a bunch: the first where the hook holds every fish,
// the others each in a place of its own nearby. The flights to the basket are unchanged.
TEST_F(SeaLife, AFullHookFansItsFishOut) {
  Open(3);
  StartLevel();
  std::vector<CFishScript*> fish;
  for (int i = 0; i < 5; ++i) fish.push_back(&StillFish("Fish2", Vec3(-8, -12, -1)));
  Cast();
  ASSERT_TRUE(RunUntil([&] { return Line().typeAction == TypeAction::KeoCau; }));
  const Vec3 h = Hook().transform().position();
  for (std::size_t i = 0; i < fish.size(); ++i) {
    fish[i]->transform().SetPosition(Vec3(h.x, h.y + 3 + 0.8f * static_cast<float>(i), -1));
  }
  ASSERT_TRUE(RunUntil([&] { return LuoiCauScript::numberFishNow == 5; }, 300));
  Frames(2, kStep);
  ASSERT_EQ(Line().typeAction, TypeAction::KeoCau) << "still under water";

  const Vec3 hook = Hook().transform().position();
  const auto& caught = Hook().GetComponent<LuoiCauScript>()->listFishCanCau;
  ASSERT_EQ(caught.size(), 5u);
  const Vec3 first = caught[0]->transform().position();
  EXPECT_NEAR(first.x, hook.x, 1e-3f) << "the first fish hangs where the rule puts it";
  for (std::size_t i = 0; i < caught.size(); ++i) {
    const Vec3 a = caught[i]->transform().position();
    EXPECT_LT(glm::length(Vec2(a - hook)), 2.5f) << "fish " << i << " hangs by the hook";
    for (std::size_t j = 0; j < i; ++j) {
      const Vec3 b = caught[j]->transform().position();
      EXPECT_GT(glm::length(Vec2(a - b)), 0.3f) << "fish " << i << " hides fish " << j;
    }
  }

  const int each = fish[0]->score;
  ASSERT_TRUE(RunUntil([&] {
    return std::ranges::all_of(fish, [](auto* f) { return f->fishAction == EnumFishAction::Boi; });
  }));
  EXPECT_EQ(At("GamePlay").GetComponent<GamePlayScript>()->cast.tally(), 5 * each);
}

// The hook breaks the surface twice a cast: a splash and bubbles going in, a splash coming out;
// its jump back to rest above the water makes none.
TEST_F(SeaLife, TheHookSplashesGoingInAndComingOut) {
  Open(1);
  StartLevel();
  Cast();
  const float surface = -0.15f;
  float last = Hook().transform().position().y;
  int in = 0, out = 0, others = 0;
  bool bubbled = false;
  ASSERT_TRUE(RunUntil([&] {
    const float y = Hook().transform().position().y;
    const bool started = AnySplashJustStarted();
    if (last > surface && y <= surface) {
      in += started ? 1 : 0;
      bubbled = At("Bubbles").GetComponent<BubbleField>()->liveBubbles() >= 5;
    } else if (last < surface && y >= surface) {
      out += started ? 1 : 0;
    } else if (started) {
      ++others;
    }
    last = y;
    return Line().typeAction == TypeAction::Nghi;
  }));
  Frames(60, kStep);
  others += AnySplashJustStarted() ? 1 : 0;
  EXPECT_EQ(in, 1);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(others, 0);
  EXPECT_TRUE(bubbled);
}

// The boat, the fisherman, the cat and the basket rise and fall with the waves as pictures;
// the objects stay where the rules put them, and the rod tip moves straight up and down, so
// every cast still drops straight down.
TEST_F(SeaLife, TheBoatBobsButTheRigStaysTrue) {
  Open(1);
  StartLevel();
  const std::vector<std::string> aboard = {"thuyen", "nguoiCau", "cat", "gioCa"};
  std::vector<Vec3> places;
  for (const std::string& name : aboard) places.push_back(At(name).transform().position());
  const float rodX = At("dayCau").transform().position().x;
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 200; ++i) {
    Frames(1, kStep);
    const float bob = At("thuyen").GetComponent<SpriteRenderer>()->drawOffset.y;
    lowest = std::min(lowest, bob);
    highest = std::max(highest, bob);
    for (std::size_t k = 0; k < aboard.size(); ++k) {
      ASSERT_EQ(At(aboard[k]).transform().position(), places[k]) << aboard[k];
      ASSERT_EQ(At(aboard[k]).GetComponent<SpriteRenderer>()->drawOffset.y, bob) << aboard[k];
    }
    ASSERT_EQ(At("dayCau").transform().position().x, rodX);
  }
  EXPECT_GT(highest - lowest, 0.1f) << "the boat rides the swell";

  for (int cast = 0; cast < 2; ++cast) {
    Frames(17 + cast * 23, kStep);  // another moment of the swell
    Cast();
    const Vec3 v = Hook().GetComponent<LuoiCauScript>()->velocity;
    EXPECT_FLOAT_EQ(v.x, 0) << "cast " << cast;
    EXPECT_FLOAT_EQ(v.y, -1) << "cast " << cast;
    ASSERT_TRUE(RunUntil([&] { return Line().typeAction == TypeAction::KeoCau; }));
    ASSERT_TRUE(RunUntil([&] { return Line().typeAction == TypeAction::Nghi; }));
    ASSERT_TRUE(RunUntil([&] { return At("Canvas/BgPreWin").activeInHierarchy(); }, 200));
    Tap("Canvas/BgPreWin/Panel/btCollectPreWin");
  }
}

// A big fish is drawn bigger and darker than its kind, with a warning over it while it swims;
// what the hook touches stays the same size.
TEST_F(SeaLife, ABigFishLooksBigAndDangerousButIsNoBiggerToTheHook) {
  Open(3);
  StartLevel();
  CFishScript& fish = StillFish("Fish3", Vec3(-3, -10, -1));
  Frames(2, kStep);
  const auto* picture = fish.gameObject().GetComponent<SpriteRenderer>();
  const auto* body = fish.gameObject().GetComponent<Collider2D>();
  const Bounds ordinary = body->bounds();
  const Color colour = picture->color;
  const auto* look = fish.gameObject().GetComponent<FishLook>();
  EXPECT_EQ(look->markObject(), nullptr);

  fish.isBigFish = true;
  Frames(1, kStep);
  EXPECT_GT(picture->drawScale.x, 1.2f);
  EXPECT_LT(picture->color.g, colour.g * 0.7f);
  EXPECT_EQ(body->bounds().size, ordinary.size);
  ASSERT_NE(look->markObject(), nullptr);
  EXPECT_TRUE(look->markObject()->activeInHierarchy());
  const Vec3 mark = look->markObject()->transform().position();
  const Vec3 at = fish.transform().position();
  EXPECT_NEAR(mark.x, at.x, 1e-4f);
  EXPECT_GT(mark.y, at.y + ordinary.size.y * 0.5f) << "over the fish";

  fish.fishAction = EnumFishAction::CanCau;
  Frames(1, kStep);
  EXPECT_FALSE(look->markObject()->activeInHierarchy()) << "no warning once it is taken";
}

// A swimming fish wags through its frames, and stops with the game.
TEST_F(SeaLife, FishWagTheirTailsAndStopWhenTheGameStops) {
  Open(3);
  StartLevel();
  CFishScript& fish = StillFish("Fish2", Vec3(-3, -10, -1));
  const auto* picture = fish.gameObject().GetComponent<SpriteRenderer>();
  std::vector<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    Frames(1, kStep);
    const std::string& name = picture->sprite->name;
    if (std::ranges::find(seen, name) == seen.end()) seen.push_back(name);
  }
  EXPECT_EQ(seen.size(), 3u) << "the still picture and both tail frames";
  engine().SetTimeScale(0);
  const std::string held = picture->sprite->name;
  for (int i = 0; i < 30; ++i) {
    Frames(1, kStep);
    ASSERT_EQ(picture->sprite->name, held);
  }
}

// The swell rolls for ever without drifting off, and what floats reads its crests.
TEST_F(SeaLife, TheSwellRollsInPlace) {
  Open(1);
  auto& waves = *At("Waves").GetComponent<SeaSwell>();
  const float home = 0;  // where the scene puts it
  for (int i = 0; i < 3000; ++i) {
    Frames(1, 0.05f);
    ASSERT_LE(std::abs(At("Waves").transform().position().x - home), waves.period * 0.5f + 1e-4f);
  }
  const float crest = At("Waves").transform().position().x;
  EXPECT_NEAR(waves.HeightAt(crest), waves.amplitude, 1e-5f);
  EXPECT_NEAR(waves.HeightAt(crest + waves.period * 0.5f), -waves.amplitude, 1e-5f);
}

}  // namespace
}  // namespace gm::test

namespace gm::test {
namespace {

// Bubbles, splashes, rays and waves on their own, around a hook that the test moves.
class SeaLifeAlone : public GameFixture {
 protected:
  void SetUp() override {
    CopyGameData({"art"});
    std::string bubbles, drops;
    for (int i = 0; i < 12; ++i) {
      bubbles += std::string(i ? "," : "") +
                 R"({"name": "b", "components": [{"type": "SpriteRenderer", "sprite": "bubble"}]})";
    }
    for (int i = 0; i < 5; ++i) {
      drops += std::string(i ? "," : "") +
               R"({"name": "d", "components": [{"type": "SpriteRenderer", "sprite": "droplet"}]})";
    }
    WriteScene("sea", R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [0, -5, -10],
       "components": [{"type": "Camera", "orthographicSize": 16}]},
      {"name": "Waves", "components": [{"type": "SpriteRenderer", "sprite": "surface_waves"},
                                       {"type": "SeaSwell"}]},
      {"name": "Rays", "components": [{"type": "LightRays"}], "children": [
        {"name": "r", "components": [{"type": "SpriteRenderer", "sprite": "light_ray"}]}]},
      {"name": "Bubbles", "components": [{"type": "BubbleField", "surfaceY": -0.3}],
       "children": [)" + bubbles +
                          R"(]},
      {"name": "Splashes", "components": [{"type": "SplashWatch", "surfaceY": -0.15,
         "bubbles": "Bubbles", "splashes": ["Splashes/S"]}],
       "children": [{"name": "S", "components": [{"type": "SplashBurst"}], "children": [
         {"name": "Ring", "components": [{"type": "SpriteRenderer", "sprite": "splash_ring"}]},
         )" + drops + R"(]}]},
      {"name": "Hook", "tag": "luoiCau", "position": [0, 3, 0]}]})");
  }
};

// The game's rules draw their random numbers from the engine; looks must never take one, or
// a bubble would change which fish a level releases.
TEST_F(SeaLifeAlone, LooksTakeNoRandomNumbersFromTheGame) {
  Engine& e = Start();
  e.LoadSceneNow("sea");
  e.random().Seed(42);
  GameObject& hook = *e.world().Find("Hook");
  for (int i = 0; i < 600; ++i) {
    // Down through the surface and back, again and again.
    const float y = 3 - 10 * std::abs(std::sin(static_cast<float>(i) * 0.02f));
    hook.transform().SetPosition(Vec3(std::sin(static_cast<float>(i) * 0.05f), y, 0));
    Frames(1);
  }
  ASSERT_GT(e.world().Find("Bubbles")->GetComponent<BubbleField>()->liveBubbles(), 0);
  const int after = e.random().Range(0, 1 << 30);
  e.random().Seed(42);
  EXPECT_EQ(after, e.random().Range(0, 1 << 30));
}

}  // namespace
}  // namespace gm::test
