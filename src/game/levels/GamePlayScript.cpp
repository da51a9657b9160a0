/*
 * Runs one play of a level: a routine ticks once a second, counts the time down, refreshes the
 * texts and looks for the end. While time remains, a tick wins early if the goal is reached and no
 * ordinary fish or clam is left; after that, a second routine waits for the last catch to land and
 * compares score with goal. Both results show a banner, hold the sea's time, settle the cast and
 * record the score, then reach their menu through two delayed calls.
 */
#include "game/levels/GamePlayScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/CGameManager.h"
#include "game/core/MoneyText.h"
#include "game/core/MyConstant.h"
#include "game/core/SavedCoins.h"
#include "game/core/SceneNames.h"
#include "game/core/SeaTime.h"
#include "game/core/UpgradeGrowth.h"
#include "game/levels/CatchesUnderway.h"
#include "game/levels/LevelCount.h"
#include "game/menus/front/LevelRecords.h"
#include "game/rig/LuoiCauScript.h"
#include "game/sealife/CFishScript.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
constexpr float kShortLevelSeconds = 60;
constexpr float kLongLevelSeconds = 90;
// Levels 1 to 15 last 60 seconds, level 16 and later 90.
constexpr int kFirstLongLevel = 16;
constexpr float kTickSeconds = 1;
constexpr float kPreEndSeconds = 3;
constexpr float kMenuDelaySeconds = 0.2f;
constexpr float kScoreTextSeconds = 1;
constexpr int kRateLevels[] = {2, 4, 6, 10, 15, 18, 20};
}  // namespace

void GamePlayScript::Describe(TypeBuilder<GamePlayScript>& t) {
  // "score" is not a field of its own: reading it gives the cast's tally, and writing it resets
  // the cast to that value.
  t.field("timePlay", &GamePlayScript::timePlay)
      .property<std::int32_t>(
          "score", [](const GamePlayScript& g) { return g.cast.tally(); },
          [](GamePlayScript& g, std::int32_t v) { g.cast.Reset(v); })
      .field("scoreMax", &GamePlayScript::scoreMax)
      .field("levelScore", &GamePlayScript::levelScore)
      .field("textScore", &GamePlayScript::textScore)
      .field("textTime", &GamePlayScript::textTime)
      .field("preEndGameUI", &GamePlayScript::preEndGameUI)
      .field("preWin", &GamePlayScript::preWin)
      .field("preLose", &GamePlayScript::preLose)
      .field("BgWin", &GamePlayScript::BgWin)
      .field("BgLose", &GamePlayScript::BgLose)
      .field("BgRate", &GamePlayScript::BgRate)
      .field("MyAds", &GamePlayScript::MyAds)
      .field("scoreTextsUnder", &GamePlayScript::scoreTextsUnder)
      .method("UpdateScore",
              static_cast<void (GamePlayScript::*)(int)>(&GamePlayScript::UpdateScore))
      .method("AddScore", static_cast<void (GamePlayScript::*)(int)>(&GamePlayScript::AddScore))
      .method("HasGoal", &GamePlayScript::HasGoal)
      .method("AddText", &GamePlayScript::AddText)
      .method("ShareFaceSuccess", &GamePlayScript::ShareFaceSuccess)
      .method("changeTextTime", &GamePlayScript::changeTextTime)
      .method("checkNullFish", &GamePlayScript::checkNullFish)
      .method("IsLevelShowRatePopup", &GamePlayScript::IsLevelShowRatePopup)
      .method("ShowPreWin", &GamePlayScript::ShowPreWin)
      .method("ShowPreLose", &GamePlayScript::ShowPreLose)
      .method("ShowWinMenu", &GamePlayScript::ShowWinMenu)
      .method("ShowMenuWin", &GamePlayScript::ShowMenuWin)
      .method("ShowLoseMenu", &GamePlayScript::ShowLoseMenu)
      .method("ShowMenuLose", &GamePlayScript::ShowMenuLose)
      .method("LevelClock", &GamePlayScript::LevelClock)
      .method("DecideWhenLanded", &GamePlayScript::DecideWhenLanded);
}

void GamePlayScript::Start() {
  cast.Reset();
  levelScore = 0;
  // Without a game manager the goal stays 0.
  scoreMax = CGameManager::Instance ? CGameManager::Instance->maxScore() : 0;
  const int level = ReadLevelNow(engine().store());
  timePlay = level < kFirstLongLevel ? kShortLevelSeconds : kLongLevelSeconds;
  ShowTexts();
  StartRoutine("LevelClock", LevelClock());
}

// Gives back the hold taken in EndLevel. The lanes belong to the engine, so a hold left behind
// would keep the sea still after this component is gone.
void GamePlayScript::OnDestroy() { engine().lanes().Hold(kSeaTime, this, false); }

Routine GamePlayScript::LevelClock() {
  for (;;) {
    // Waiting comes first, so the first second passes in full before it is counted.
    co_await WaitSeconds{kTickSeconds};
    changeTextTime();
  }
}

void GamePlayScript::UpdateScore(int s, LossCause cause) {
  AddScore(s, cause);
  // The score has already changed by now; without MyAds only the floating text is left out, as its
  // position is the starting point for the text.
  if (!MyAds) return;
  Random& random = engine().random();
  Vec3 at = MyAds->transform().position();
  at.x += static_cast<float>(random.Range(-2, 2));
  at.y += static_cast<float>(random.Range(-3, 3));
  AddText(MoneyChangeText(s), at, kScoreTextSeconds);
}

void GamePlayScript::AddScore(int s, LossCause cause) {
  cast.Add(s, cause);
  // The cast gets the change as it is, while the level score stops at 0: 30 with a change of -50
  // gives 0, not -20. Because of this floor the two can drift apart.
  levelScore = std::max(0, SaturatingAdd(levelScore, s));
  ShowProgress();
}

void GamePlayScript::ShowProgress() {
  if (textScore) textScore->text = fmt::format("{}/{}", levelScore, scoreMax);
}

void GamePlayScript::AddText(std::string text, Vec3 Worldposition, float timeDestroy) {
  // Checked before the copy is made: without a canvas the text would never be placed or
  // removed.
  GameObject* canvas = engine().world().Find(names::kCanvas);
  if (!canvas || !canvas->GetComponent<Canvas>()) return;
  GameObject& copy = engine().Instantiate(engine().resources().GetResource("UI/TextScore"));
  if (Text* label = copy.GetComponentInChildren<Text>()) label->text = std::move(text);
  copy.SetParent(canvas, false);
  // Taking this object's index puts the copy just before it among the canvas's children, so it is
  // drawn underneath. An index only has meaning among siblings, hence the parent test.
  if (scoreTextsUnder && scoreTextsUnder->parent() == canvas) {
    copy.SetSiblingIndex(scoreTextsUnder->siblingIndex());
  }
  Camera* camera = Camera::Main(engine().world());
  RectTransform* rect = copy.GetComponent<RectTransform>();
  if (camera && rect) {
    const Vec3 viewport = camera->WorldToViewportPoint(Worldposition);
    // Viewport coordinates run from 0 to 1 across the screen, as anchors do across the parent.
    // Setting both anchors to one point pins the text there whatever the canvas size.
    rect->anchorMin = Vec2(viewport.x, viewport.y);
    rect->anchorMax = rect->anchorMin;
  }
  engine().world().Destroy(copy, timeDestroy);
}

void GamePlayScript::ShareFaceSuccess() {
  CreditCoins(engine().store(), MyConstant::coinRewardShareFace);
}

void GamePlayScript::changeTextTime() {
  ShowProgress();
  const bool reached = HasGoal() && levelScore >= scoreMax;
  if (timePlay > 0 && Playing()) {
    // Only fishing counts: the clock stands with the sea while a panel waits for the player.
    if (!engine().lanes().held(kSeaTime)) timePlay -= 1;
    // Time may just have reached 0 on this tick, and an early win is still possible; the branch
    // below takes over on the next tick.
    if (reached && checkNullFish() && !engine().world().Find(names::kClamCopy)) Win();
  } else if (timePlay <= 0 && Playing() && !IsRoutineRunning("DecideWhenLanded")) {
    // The clock goes on ticking while this routine waits. Without the running check, each tick
    // would start another one and the level could be decided more than once.
    StartRoutine("DecideWhenLanded", DecideWhenLanded());
  }
  ShowTime();
}

void GamePlayScript::ShowTexts() {
  ShowProgress();
  ShowTime();
}

void GamePlayScript::ShowTime() {
  // Part seconds are dropped and negative time shows as zero: 90 gives 01:30 and 59.5 gives 00:59.
  const int seconds = std::max(0, static_cast<int>(std::trunc(timePlay)));
  if (textTime) textTime->text = fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

// What is on the hook when the time runs out was caught in time: it comes up at once and
// counts before the level is decided, the moment it has landed, so no cast starts meanwhile.
Routine GamePlayScript::DecideWhenLanded() {
  // The hook is called in before the wait, which also lasts as long as Playing() is false, so no
  // result is decided in that state.
  ReelInHook();
  while (CastUnderway(engine()) || !Playing()) co_await NextFrame{};
  if (HasGoal() && levelScore >= scoreMax) {
    Win();
  } else {
    Lose();
  }
}

bool GamePlayScript::checkNullFish() const {
  for (GameObject* fish : engine().world().FindAllWithTag(names::kFishTag)) {
    const CFishScript* script = fish->GetComponent<CFishScript>();
    // Big fish do not count, so one still swimming does not hold back an early win.
    if (script && !script->isBigFish) return false;
  }
  return true;
}

bool GamePlayScript::IsLevelShowRatePopup() const {
  const int level = ReadLevelNow(engine().store());
  return std::find(std::begin(kRateLevels), std::end(kRateLevels), level) != std::end(kRateLevels);
}

void GamePlayScript::Win() {
  ShowPreWin();
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeGameWinSound();
  // The level's coins and the level it opens are saved together.
  KeyValueStore::Batch batch(engine().store());
  // Called with the batch already open, so that what Settle stores belongs to it.
  EndLevel();
  CGameManager::Instance->gameState = EnumStateGame::Win;
  KeyValueStore& store = engine().store();
  const int levelNow = ReadLevelNow(store);
  RecordLevelResult(store, levelNow, levelScore, scoreMax, true);
  const int levelMax = ReadLevelMax(store);
  // Only a win on the highest open level opens another. With levels open up to 7, winning 7 stores
  // 8, while replaying 3 changes nothing; on the last level there is nothing more to open.
  if (levelNow == levelMax && levelMax < ReadNumberLevel(store)) {
    store.SetInt(MyConstant::keyLevelMax, levelNow + 1);
  }
}

// Follows the same steps as Win but opens no level; the cast is still settled through EndLevel.
void GamePlayScript::Lose() {
  ShowPreLose();
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeGameLoseSound();
  EndLevel();
  CGameManager::Instance->gameState = EnumStateGame::Lose;
  RecordLevelResult(engine().store(), ReadLevelNow(engine().store()), levelScore, scoreMax, false);
}

void GamePlayScript::EndLevel() {
  ended_ = true;
  // The hold is registered under this component, and OnDestroy must release it with the same key.
  engine().lanes().Hold(kSeaTime, this, true);
  cast.Settle(engine().store(), 1);
  ReelInHook();
}

void GamePlayScript::ReelInHook() {
  if (LuoiCauScript* hook = FindHook(engine().world())) hook->ReelIn();
}

void GamePlayScript::ShowPreWin() {
  Show(preEndGameUI, true);
  Show(preWin, true);
  if (IsLevelShowRatePopup()) Show(BgRate, true);
  // The banner stays for 3 seconds, then ShowWinMenu waits another 0.2, so the menu appears about
  // 3.2 seconds after the win. The calls go by name, so the strings must match those in Describe.
  Invoke("ShowWinMenu", kPreEndSeconds);
}

void GamePlayScript::ShowPreLose() {
  Show(preEndGameUI, true);
  Show(preLose, true);
  // The lose menu comes through the same two delays; the rating popup belongs to wins only.
  Invoke("ShowLoseMenu", kPreEndSeconds);
}

void GamePlayScript::ShowWinMenu() { Invoke("ShowMenuWin", kMenuDelaySeconds); }

void GamePlayScript::ShowMenuWin() {
  Show(BgWin, true);
  Show(preEndGameUI, false);
  Show(MyAds, true);
}

void GamePlayScript::ShowLoseMenu() { Invoke("ShowMenuLose", kMenuDelaySeconds); }

void GamePlayScript::ShowMenuLose() {
  Show(BgLose, true);
  Show(preEndGameUI, false);
  Show(MyAds, true);
}

}  // namespace gm
