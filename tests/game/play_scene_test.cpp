#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_recording.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
#include "game/core/CGameManager.h"
#include "game/core/MyConstant.h"
#include "game/levels/GamePlayScript.h"
#include "game/levels/LevelSpawnScript.h"
#include "game/menus/front/MenuPlayFishAble.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/GroupFish.h"
#include "game/rig/LuoiCauScript.h"
#include "game/sealife/CFishScript.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

constexpr float kStep = 0.02f;
// The deepest reach of the line: 55 line-length steps of 10 below the starting 20.
constexpr float kDeepestLine = -570;

// The real play scene "test" over the game's own data, started on a fresh save.
class PlayScene : public GameFixture {
 protected:
  void SetUp() override { useGameData = true; }

  void Open(int level, const std::function<void(KeyValueStore&)>& save = {}) {
    LuoiCauScript::numberFishNow = 0;
    Engine& e = Start();
    e.store().DeleteAll();
    e.store().SetInt(MyConstant::keyLevelNow, level);
    e.store().SetInt(MyConstant::keyLevelMax, level);
    e.store().SetInt(MyConstant::keyNumberLevel, 30);
    if (save) save(e.store());
    e.LoadSceneNow("test");
    Frames(1, kStep);
  }

  World& world() { return engine().world(); }
  GameObject& At(const std::string& path) {
    GameObject* object = world().FindPath(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }
  bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
  // A tap as a player makes it: only on a button that is shown and takes taps.
  void Tap(const std::string& path) {
    ASSERT_TRUE(At(path).GetComponent<Button>()->Click()) << path << " took no tap";
  }
  // A tap as a finger makes it, at the centre of the element as drawn: what it meets depends
  // on everything shown above it.
  void FingerTap(const std::string& path) {
    const auto rect = UiRaycaster(engine()).RectOf(At(path));
    ASSERT_TRUE(rect) << path << " is not drawn";
    engine().input().Feed(0, TouchPhase::kBegan, rect->center());
    Frames(1, kStep);
    engine().input().Feed(0, TouchPhase::kEnded, rect->center());
    Frames(1, kStep);
  }
  GameObject& Hook() { return *world().FindWithTag("luoiCau"); }
  LuoiCauScript& HookScript() { return *Hook().GetComponent<LuoiCauScript>(); }
  DayCauScript& Line() { return *At("dayCau").GetComponent<DayCauScript>(); }
  GamePlayScript& Play() { return *At("GamePlay").GetComponent<GamePlayScript>(); }
  RecordingAudio& audio() { return dynamic_cast<RecordingAudio&>(engine().audio()); }

  template <class Pred>
  bool RunUntil(Pred done, int limit = 6000) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1, kStep);
    return done();
  }

  // Start panel, then the play button: the hook is dropping.
  void StartLevelAndCast() {
    ASSERT_TRUE(RunUntil([&] { return engine().time().timeScale == 0; }, 20))
        << "the start panel holds the game clock";
    Tap("Canvas/BgStartLevel/Panel/btStart");
    Frames(50, kStep);
    Tap("Canvas/BgWin/btPlay");
    ASSERT_EQ(Line().typeAction, TypeAction::ThaCau);
  }

  // A swimming fish of the level, held still a little above the turned hook.
  CFishScript& FishAboveTheHook() {
    CFishScript* fish = nullptr;
    for (GameObject* f : world().FindAllWithTag("fish")) {
      auto* script = f->GetComponent<CFishScript>();
      if (script && script->fishAction == EnumFishAction::Boi && !script->isBigFish) {
        fish = script;
      }
    }
    if (!fish) throw std::runtime_error("the level released no fish");
    // Only this one is in the hook's way: the others leave the sea and the slots stop.
    for (GameObject* f : world().FindAllWithTag("fish")) {
      if (f != &fish->gameObject()) f->SetActive(false);
    }
    const int level = engine().store().GetInt(MyConstant::keyLevelNow);
    if (GameObject* spawner = engine().world().Find("AddLevel" + std::to_string(level))) {
      spawner->GetComponent<LevelSpawnScript>()->StopAllRoutines();
    }
    const Vec3 h = Hook().transform().position();
    fish->velocity = Vec2(0, 0);
    fish->transform().SetPosition(Vec3(h.x, h.y + 4, -1));
    return *fish;
  }
};

// Every designer reference of the scene's menus, level play and hooks points somewhere: a
// reference left out would silently leave a panel, text or button dead.
TEST_F(PlayScene, LoadsWithEveryDesignerReferenceSet) {
  Open(1);
  std::vector<Component*> wired = {
      world().FindComponentIncludingInactive(engine().types().Of<CMenuPlayScript>()),
      world().FindComponentIncludingInactive(engine().types().Of<MenuPlayFishAble>()), &Play()};
  for (int t = 0; t <= 6; ++t) {
    wired.push_back(
        At("GroupLuoiCau/Hook" + std::to_string(t) + "/luoiCau").GetComponent<LuoiCauScript>());
  }
  for (Component* c : wired) {
    ASSERT_NE(c, nullptr);
    for (const FieldInfo& f : c->type().fields) {
      if (!f.reference) continue;
      const Json value = f.get(*c, engine().live());
      EXPECT_FALSE(value.is_null()) << c->type().name << "." << f.name;
      if (!value.is_array()) continue;
      EXPECT_FALSE(value.empty()) << c->type().name << "." << f.name;
      for (const Json& element : value) {
        EXPECT_FALSE(element.is_null()) << c->type().name << "." << f.name;
      }
    }
  }
  for (const char* name : {"dayCau", "thuyen", "nguoiCau", "gioCa", "GamePlay", "Canvas"}) {
    EXPECT_NE(world().Find(name), nullptr) << name;
  }
  EXPECT_EQ(world().FindAllNamed("luoiCau", true).size(), 7u);
  for (int level = 1; level <= 25; ++level) {
    const auto spawners = world().FindAllNamed("AddLevel" + std::to_string(level), true);
    ASSERT_EQ(spawners.size(), 1u) << level;
    EXPECT_EQ(spawners[0]->activeSelf(), level == 1) << "only the saved level's spawner runs";
  }
  EXPECT_EQ(world().FindObjectOfType<CMenuPlayScript>()->FishImages.size(), 23u);
}

TEST_F(PlayScene, TheSavedHookTypeIsTheOnlyHookInTheSea) {
  for (int type = 0; type <= 6; ++type) {
    Open(1, [&](KeyValueStore& s) {
      s.SetInt(MyConstant::keyLuoiCauTypeNow, type);
      s.SetInt("luoiCau" + std::to_string(type), 1);  // bought in the hook shop
    });
    const auto hooks = world().FindAllWithTag("luoiCau");
    ASSERT_EQ(hooks.size(), 1u) << "type " << type;
    EXPECT_EQ(hooks[0]->GetComponent<LuoiCauScript>()->type, type);
    EXPECT_EQ(hooks[0]->GetComponent<SpriteRenderer>()->sprite->name,
              "hook_" + std::to_string(type))
        << "each hook type has its own look";
  }
}

// The camera follows the hook down to the deepest line: the sea behind it has no gap, and
// some band of scene fish waits at every depth below the levels' own fish.
TEST_F(PlayScene, SeaAndFishBandsReachTheDeepestLine) {
  Open(1);
  for (const char* column : {"BackGround/SeaShallow", "BackGround/SeaDeep"}) {
    std::vector<std::pair<float, float>> spans;
    for (GameObject* tile : At(column).children()) {
      const auto corners = tile->GetComponent<SpriteRenderer>()->worldCorners();
      spans.emplace_back(corners[0].y, corners[2].y);
    }
    const float view = Camera::Main(world())->orthographicSize;
    // From under the surface waves to the bottom of the view at the deepest line.
    for (float y = kDeepestLine - view; y <= -1; y += 0.5f) {
      EXPECT_TRUE(std::ranges::any_of(spans, [y](auto s) { return s.first <= y && y <= s.second; }))
          << column << " has a gap at y " << y;
    }
  }
  std::vector<const GroupFish*> bands;
  for (Component* c : world().FindComponentsOfType(engine().types().Of<GroupFish>())) {
    bands.push_back(static_cast<const GroupFish*>(c));
  }
  ASSERT_FALSE(bands.empty());
  for (float y = kDeepestLine; y <= -90; y += 1) {
    EXPECT_TRUE(std::ranges::any_of(bands, [y](auto b) { return b->minY <= y && y <= b->maxY; }))
        << "no fish band at y " << y;
  }
  // Deeper kinds are worth more.
  std::vector<std::pair<float, int>> kinds;
  for (const GroupFish* band : bands) {
    for (GameObject* f : band->fishs->children()) {
      const auto* fish = f->GetComponent<CFishScript>();
      kinds.emplace_back(fish->maxY, fish->score);
    }
  }
  std::ranges::sort(kinds, std::greater<>());
  for (std::size_t i = 1; i < kinds.size(); ++i) {
    EXPECT_GE(kinds[i].second, kinds[i - 1].second) << "a kind at y " << kinds[i].first;
  }
}

// A whole cast as the player sees it: start panel, play, drop to the line's end with the
// camera along, the turn, a catch on the way up, the flight into the basket with its "+$"
// text, the result panel, the collect and the upgrade panel again.
TEST_F(PlayScene, OneCastRunsFromTheStartPanelToTheUpgradePanel) {
  Open(1);
  EXPECT_TRUE(Shown("Canvas/BgWin")) << "the upgrade panel opens under the start panel";
  EXPECT_TRUE(Shown("Canvas/BgStartLevel"));
  StartLevelAndCast();
  EXPECT_FALSE(Shown("Canvas/BgStartLevel"));
  EXPECT_FALSE(Shown("Canvas/BgWin"));
  EXPECT_TRUE(Shown("Canvas/BgPlay"));
  EXPECT_EQ(CGameManager::Instance->gameState, EnumStateGame::Play);
  const Vec3 rest = Hook().transform().localPosition();

  ASSERT_TRUE(RunUntil([&] { return Line().typeAction == TypeAction::KeoCau; }));
  const float turn = Hook().transform().localPosition().y;
  EXPECT_LE(turn, -20.0f) << "the starting line reaches 20 down";
  EXPECT_GT(turn, -21.0f);
  const Camera& camera = *Camera::Main(world());
  EXPECT_NEAR(camera.transform().position().y, Hook().transform().position().y, 0.5f)
      << "the camera came down with the hook";

  CFishScript& fish = FishAboveTheHook();
  const int score = fish.score;
  ASSERT_TRUE(RunUntil([&] { return fish.fishAction == EnumFishAction::CanCau; }, 300))
      << "the rising hook takes the fish in its way";
  ASSERT_TRUE(RunUntil([&] { return Line().typeAction == TypeAction::Nghi; }));
  EXPECT_EQ(Hook().transform().localPosition(), rest) << "back under the rod";
  ASSERT_TRUE(RunUntil([&] { return fish.fishAction == EnumFishAction::NhayVaoGio; }, 100));
  int flightSteps = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        ++flightSteps;
        return fish.fishAction == EnumFishAction::Boi;
      },
      500));
  EXPECT_GT(flightSteps, 10) << "the basket lies right of the rod, so the fish flies there";
  EXPECT_EQ(Play().cast.tally(), score);
  const auto& ui = At("Canvas").children();
  const auto text =
      std::ranges::find_if(ui, [](GameObject* o) { return o->name() == "TextScore(Clone)"; });
  ASSERT_NE(text, ui.end()) << "a floating +$ text marks the catch";
  EXPECT_LT((*text)->siblingIndex(), At("Canvas/BgWin").siblingIndex())
      << "drawn under the board, the result panel and the popups";
  EXPECT_GT((*text)->siblingIndex(), At("Canvas/BgPlay").siblingIndex()) << "over the HUD";

  ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/BgPreWin"); }, 300));
  EXPECT_EQ(At("Canvas/BgPreWin/Panel/Coin").GetComponent<Text>()->text,
            "$" + std::to_string(score));
  Tap("Canvas/BgPreWin/Panel/btCollectPreWin");
  EXPECT_EQ(engine().store().GetInt(MyConstant::keyCoin), score);
  EXPECT_TRUE(Shown("Canvas/BgWin"));
  EXPECT_FALSE(Shown("Canvas/BgPreWin"));
  EXPECT_EQ(At("Canvas/BgWin/CoinTotal/Text").GetComponent<Text>()->text,
            "$" + std::to_string(score));
}

// The no-internet popup, raised by its method's name as a designer's button or scene action
// raises it, covers the menu: a finger on the play button beneath starts nothing, and the
// popup's own OK button closes it and gives the menu back.
TEST_F(PlayScene, TheNoInternetPopupCoversTheMenuUntilItsOkButtonClosesIt) {
  Open(1);
  ASSERT_TRUE(RunUntil([&] { return engine().time().timeScale == 0; }, 20));
  FingerTap("Canvas/BgStartLevel/Panel/btStart");
  Frames(50, kStep);
  ASSERT_TRUE(Shown("Canvas/BgWin/btPlay"));

  auto& menu = *world().FindObjectOfType<CMenuPlayScript>();
  menu.type().FindMethod("ShowNoInternet")->call(menu, Json::array(), engine().live());
  EXPECT_TRUE(Shown("Canvas/popupNoInternet"));
  FingerTap("Canvas/BgWin/btPlay");
  EXPECT_EQ(Line().typeAction, TypeAction::Nghi) << "the popup's dim takes the tap";
  EXPECT_TRUE(Shown("Canvas/popupNoInternet"));

  FingerTap("Canvas/popupNoInternet/Panel/btCloseNoInternet");
  EXPECT_FALSE(Shown("Canvas/popupNoInternet"));
  EXPECT_TRUE(Shown("Canvas/BgWin"));
  FingerTap("Canvas/BgWin/btPlay");
  EXPECT_EQ(Line().typeAction, TypeAction::ThaCau) << "the menu takes taps again";
}

// Back after hours away, with a hook gift due and the level about to start, the player meets
// one panel at a time: the earnings first, then the start panel, then the gift, then the board.
TEST_F(PlayScene, PanelsThatAskThePlayerSomethingComeUpOneAtATime) {
  Open(3, [&](KeyValueStore& s) {
    engine().clock().Set(Clock::FromLocal({2024, 3, 5, 14, 7, 9}));
    s.SetString(MyConstant::keyDayLastPlay, "03/05/2024 08:00:00 AM");
    s.SetInt(MyConstant::keyIndexLength, 10);
  });
  ASSERT_TRUE(RunUntil([&] { return engine().time().timeScale == 0; }, 20));
  Frames(5, kStep);
  const auto onTop = [&] {
    std::vector<std::string> up;
    for (const char* p : {"popupOfflineEarn", "BgStartLevel", "popupHockGift", "BgWin"}) {
      if (Shown(std::string("Canvas/") + p)) up.push_back(p);
    }
    return up;
  };
  using Up = std::vector<std::string>;
  EXPECT_EQ(onTop(), (Up{"popupOfflineEarn", "BgWin"}));
  FingerTap("Canvas/popupOfflineEarn/Panel/btCollectOfflineEarn");
  EXPECT_EQ(onTop(), (Up{"BgStartLevel", "BgWin"}));
  EXPECT_EQ(engine().time().timeScale, 0) << "the start panel still holds the clock";
  FingerTap("Canvas/BgStartLevel/Panel/btStart");
  EXPECT_EQ(onTop(), (Up{"popupHockGift", "BgWin"}));
  FingerTap("Canvas/popupHockGift/Panel/btClockHockPopup");
  EXPECT_EQ(onTop(), (Up{"BgWin"}));
}

// A won rate level ends with its ribbon, then asks for a rating, then shows the won panel:
// never two at once.
TEST_F(PlayScene, AWonRateLevelAsksForARatingBetweenTheRibbonAndTheWonPanel) {
  Open(2);
  ASSERT_TRUE(RunUntil([&] { return engine().time().timeScale == 0; }, 20));
  FingerTap("Canvas/BgStartLevel/Panel/btStart");
  Play().levelScore = Play().scoreMax;
  Play().timePlay = 0;
  ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/BgPreEnd"); }));
  EXPECT_FALSE(Shown("Canvas/BgRate"));
  ASSERT_TRUE(RunUntil([&] { return !Shown("Canvas/BgPreEnd"); }));
  EXPECT_TRUE(Shown("Canvas/BgRate"));
  EXPECT_FALSE(Shown("Canvas/BgLevelWin"));
  FingerTap("Canvas/BgRate/Panel/btLater");
  EXPECT_TRUE(Shown("Canvas/BgLevelWin"));
  EXPECT_FALSE(Shown("Canvas/BgRate"));
}

// A big fish jumps past the basket at the fisherman: its flight must cross him, so that he
// bleeds and is bitten.
TEST_F(PlayScene, ABigFishFlightReachesTheFisherman) {
  Open(1);
  StartLevelAndCast();
  ASSERT_TRUE(RunUntil([&] { return Line().typeAction == TypeAction::KeoCau; }));
  CFishScript& fish = FishAboveTheHook();
  fish.isBigFish = true;
  ASSERT_TRUE(RunUntil([&] { return fish.fishAction == EnumFishAction::CanCau; }, 300));
  audio().TakeLabels();
  bool bled = false;
  ASSERT_TRUE(RunUntil([&] {
    bled = bled || At("nguoiCau/blood").activeSelf();
    return fish.fishAction == EnumFishAction::NhayVaoGio;
  }));
  ASSERT_TRUE(RunUntil(
      [&] {
        bled = bled || At("nguoiCau/blood").activeSelf();
        return fish.fishAction == EnumFishAction::Boi;
      },
      500));
  EXPECT_TRUE(bled);
  const auto sounds = audio().TakeLabels();
  EXPECT_NE(std::ranges::find(sounds, "MakeBiDopSound"), sounds.end());
  EXPECT_EQ(Play().cast.tally(), -fish.score);
}

}  // namespace
}  // namespace gm::test
