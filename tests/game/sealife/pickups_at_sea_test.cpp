#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_recording.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/MyConstant.h"
#include "game/levels/GamePlayScript.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "game/sealife/BomScript.h"
#include "game/sealife/CItemSpeed.h"
#include "game/sealife/ClockScript.h"
#include "game/sealife/SpeedChargeGlow.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

// The pickups among the real play scene's objects: its hook, line, basket, fisherman, level
// play and canvas, reached by the names the scene gives them.
class PickupsAtSea : public GameFixture {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    useGameData = true;
    LuoiCauScript::numberFishNow = 0;
    Engine& e = Start();
    e.store().DeleteAll();
    e.store().SetInt(MyConstant::keyLevelNow, 1);
    e.store().SetInt(MyConstant::keyLevelMax, 1);
    e.LoadSceneNow("test");
    Frames(10, kStep);
    Tap("Canvas/BgStartLevel/Panel/btStart");
    Frames(50, kStep);
    play = world().FindPath("GamePlay")->GetComponent<GamePlayScript>();
    line = world().FindPath("dayCau")->GetComponent<DayCauScript>();
    hook = world().FindWithTag("luoiCau")->GetComponent<LuoiCauScript>();
    // Only what the pickups do moves the level here.
    play->StopRoutine("LevelClock");
  }

  World& world() { return engine().world(); }
  void Tap(const std::string& path) {
    ASSERT_TRUE(world().FindPath(path)->GetComponent<Button>()->Click()) << path;
  }
  Vec3 HookAt() { return hook->transform().position(); }
  int Count(const std::string& name) {
    return static_cast<int>(world().FindAllNamed(name, true).size());
  }
  template <class Pred>
  bool RunUntil(Pred done, int limit = 3000) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1, kStep);
    return done();
  }
  GameObject& Put(const std::string& tmpl, Vec3 at) {
    return engine().Instantiate(engine().resources().GetTemplate(tmpl), at);
  }
  // Casts and puts `tmpl` still in the dropping hook's way.
  GameObject& CastOnto(const std::string& tmpl) {
    Tap("Canvas/BgWin/btPlay");
    Frames(20, kStep);
    EXPECT_EQ(line->typeAction, TypeAction::ThaCau);
    return Put(tmpl, HookAt() + Vec3(0, -2, 0.5f));
  }
  // Lets the cast end and collects it, back on the upgrade panel.
  void FinishCast() {
    ASSERT_TRUE(RunUntil([&] { return world().FindPath("Canvas/BgPreWin")->activeInHierarchy(); }));
    Tap("Canvas/BgPreWin/Panel/btCollectPreWin");
  }

  GamePlayScript* play = nullptr;
  DayCauScript* line = nullptr;
  LuoiCauScript* hook = nullptr;
};

TEST_F(PickupsAtSea, AClockAndASpeedUpTurnTheDroppingHookAndActOnlyInTheBasket) {
  GameObject& clock = CastOnto("ItemClock");
  clock.GetComponent<ClockScript>()->speed = 0;
  const float seconds = clock.GetComponent<ClockScript>()->time;
  const float before = play->timePlay;
  ASSERT_TRUE(RunUntil([&] { return line->typeAction == TypeAction::KeoCau; }, 100));
  EXPECT_GT(HookAt().y, -6) << "turned well above the line's reach";
  ASSERT_TRUE(RunUntil([&] { return line->typeAction == TypeAction::Nghi; }));
  EXPECT_EQ(play->timePlay, before) << "nothing yet: it is still on its way to the basket";
  ASSERT_TRUE(RunUntil([&] { return Count("ItemClock(Clone)") == 0; }, 200));
  EXPECT_EQ(play->timePlay, before + seconds);
  FinishCast();

  GameObject& speedUp = CastOnto("ItemSpeedUp");
  speedUp.GetComponent<CItemSpeed>()->speed = 0;
  const float charge = speedUp.GetComponent<CItemSpeed>()->timeUpSpeed;
  ASSERT_TRUE(RunUntil([&] { return line->typeAction == TypeAction::Nghi; }));
  EXPECT_FALSE(hook->isUpSpeed);
  ASSERT_TRUE(RunUntil([&] { return Count("ItemSpeedUp(Clone)") == 0; }, 200));
  EXPECT_TRUE(hook->isUpSpeed);
  EXPECT_EQ(hook->timeUpSpeed, charge);
  const GameObject* flash = world().Find("SpeedUpEffect(Clone)");
  ASSERT_NE(flash, nullptr);
  const Vec3 fisherman = world().FindPath("nguoiCau")->transform().position();
  EXPECT_EQ(flash->transform().position(), fisherman) << "the flash is at the fisherman";

  // The charge lasts for fishing time: it stands while the result panel waits.
  ASSERT_TRUE(RunUntil([&] { return world().FindPath("Canvas/BgPreWin")->activeInHierarchy(); }));
  const float waiting = hook->timeUpSpeed;
  Frames(200, kStep);
  EXPECT_EQ(hook->timeUpSpeed, waiting);

  // The hook glows while the charge lasts, blinking only through its last seconds.
  GameObject& glow = *world().FindPath("GroupLuoiCau/Hook0/luoiCau/charge");
  const float warn = hook->gameObject().GetComponent<SpeedChargeGlow>()->warnSeconds;
  EXPECT_TRUE(glow.activeInHierarchy());
  bool dimEarly = false, dimLate = false;
  for (int i = 0; hook->isUpSpeed && i < 5000; ++i) {
    if (world().FindPath("Canvas/BgRate")->activeInHierarchy()) {
      Tap("Canvas/BgRate/Panel/btLater");
    } else if (world().FindPath("Canvas/BgPreWin")->activeInHierarchy()) {
      Tap("Canvas/BgPreWin/Panel/btCollectPreWin");
    } else if (world().FindPath("Canvas/BgWin")->activeInHierarchy()) {
      Tap("Canvas/BgWin/btPlay");
    }
    const bool dim = glow.GetComponent<SpriteRenderer>()->color.a < 1;
    (hook->timeUpSpeed > warn ? dimEarly : dimLate) |= dim;
    Frames(1, kStep);
  }
  EXPECT_FALSE(dimEarly);
  EXPECT_TRUE(dimLate);
  Frames(1, kStep);
  EXPECT_FALSE(glow.activeInHierarchy()) << "gone with the charge";
}

// Before anything is caught the bomb's hundred comes off the cast, whose result shows the
// loss, but the level's progress stays at 0 on the top bar: a loss takes at most what the
// level has brought up, and the next catch counts in full.
TEST_F(PickupsAtSea, ABombInTheRisingHooksWayCostsAHundredWithItsTextOnTheCanvas) {
  Tap("Canvas/BgWin/btPlay");
  ASSERT_TRUE(RunUntil([&] { return line->typeAction == TypeAction::KeoCau; }));
  GameObject& bomb = Put("Bom", HookAt() + Vec3(0, 1.5f, 0.5f));
  bomb.GetComponent<BomScript>()->speed = 0;
  ASSERT_EQ(play->levelScore, 0);
  ASSERT_TRUE(RunUntil([&] { return play->cast.tally() != 0; }, 100));
  EXPECT_EQ(play->cast.tally(), -BomScript::kPenalty);
  EXPECT_EQ(play->levelScore, 0);
  const Text& progress = *world().FindPath("Canvas/TopBar/GoalPill/Text")->GetComponent<Text>();
  const std::string goal = std::to_string(play->scoreMax);
  EXPECT_EQ(progress.text, "0/" + goal);
  play->UpdateScore(30);
  EXPECT_EQ(play->levelScore, 30);
  EXPECT_EQ(progress.text, "30/" + goal);
  play->UpdateScore(-BomScript::kPenalty);
  EXPECT_EQ(play->levelScore, 0);
  EXPECT_EQ(bomb.transform().position().x, bomb.GetComponent<BomScript>()->maxX) << "parked";
  const auto& ui = world().FindPath("Canvas")->children();
  EXPECT_TRUE(std::ranges::any_of(ui, [](GameObject* o) {
    const Text* t = o->GetComponentInChildren<Text>();
    return t && t->text == "\u2212$100";
  }));
  EXPECT_NE(world().Find("Explosion(Clone)"), nullptr);
  EXPECT_EQ(line->typeAction, TypeAction::KeoCau) << "the hook goes on up";
}

}  // namespace
}  // namespace gm::test
