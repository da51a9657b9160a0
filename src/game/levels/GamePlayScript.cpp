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
#include "game/core/MyConstant.h"
#include "game/core/UpgradeGrowth.h"
#include "game/menus/front/LevelRecords.h"
#include "game/sealife/CFishScript.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
constexpr float kShortLevelSeconds = 60;
constexpr float kLongLevelSeconds = 90;
constexpr int kFirstLongLevel = 16;
constexpr float kTickSeconds = 1;
constexpr float kPreEndSeconds = 3;
constexpr float kMenuDelaySeconds = 0.2f;
constexpr float kScoreTextSeconds = 1;
constexpr int kRateLevels[] = {2, 4, 6, 10, 15, 18, 20};

void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

bool Playing() {
  return CGameManager::Instance && CGameManager::Instance->gameState == EnumStateGame::Play;
}
}  // namespace

void GamePlayScript::Describe(TypeBuilder<GamePlayScript>& t) {
  t.field("timePlay", &GamePlayScript::timePlay)
      .field("score", &GamePlayScript::score)
      .field("scoreMax", &GamePlayScript::scoreMax)
      .field("textScore", &GamePlayScript::textScore)
      .field("textTime", &GamePlayScript::textTime)
      .field("preEndGameUI", &GamePlayScript::preEndGameUI)
      .field("preWin", &GamePlayScript::preWin)
      .field("preLose", &GamePlayScript::preLose)
      .field("BgWin", &GamePlayScript::BgWin)
      .field("BgLose", &GamePlayScript::BgLose)
      .field("BgRate", &GamePlayScript::BgRate)
      .field("MyAds", &GamePlayScript::MyAds)
      .method("UpdateScore", &GamePlayScript::UpdateScore)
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
      .method("LevelClock", &GamePlayScript::LevelClock);
}

void GamePlayScript::Start() {
  score = 0;
  scoreMax = CGameManager::Instance ? CGameManager::Instance->maxScore() : 0;
  const int level = engine().store().GetInt(MyConstant::keyLevelNow);
  timePlay = level < kFirstLongLevel ? kShortLevelSeconds : kLongLevelSeconds;
  StartRoutine("LevelClock", LevelClock());
}

Routine GamePlayScript::LevelClock() {
  for (;;) {
    co_await WaitSeconds{kTickSeconds};
    changeTextTime();
  }
}

void GamePlayScript::UpdateScore(int s) {
  score = SaturatingAdd(score, s);
  if (!MyAds) return;
  Random& random = engine().random();
  Vec3 at = MyAds->transform().position();
  at.x += static_cast<float>(random.Range(-2, 2));
  at.y += static_cast<float>(random.Range(-3, 3));
  AddText(fmt::format("+${}", s), at, kScoreTextSeconds);
}

void GamePlayScript::AddText(std::string text, Vec3 Worldposition, float timeDestroy) {
  // Checked before the copy is made: without a canvas the text would never be placed or
  // removed.
  GameObject* canvas = engine().world().Find("Canvas");
  if (!canvas || !canvas->GetComponent<Canvas>()) return;
  GameObject& copy = engine().Instantiate(engine().resources().GetResource("UI/TextScore"));
  if (Text* label = copy.GetComponentInChildren<Text>()) label->text = std::move(text);
  copy.SetParent(canvas, false);
  Camera* camera = Camera::Main(engine().world());
  RectTransform* rect = copy.GetComponent<RectTransform>();
  if (camera && rect) {
    const Vec3 viewport = camera->WorldToViewportPoint(Worldposition);
    rect->anchorMin = Vec2(viewport.x, viewport.y);
    rect->anchorMax = rect->anchorMin;
  }
  engine().world().Destroy(copy, timeDestroy);
}

void GamePlayScript::ShareFaceSuccess() {
  KeyValueStore& store = engine().store();
  store.SetInt(MyConstant::keyCoin,
               SaturatingAdd(store.GetInt(MyConstant::keyCoin), MyConstant::coinRewardShareFace));
}

void GamePlayScript::changeTextTime() {
  if (textScore) textScore->text = fmt::format("{}/{}", score, scoreMax);
  if (timePlay > 0 && Playing()) {
    timePlay -= 1;
    if (checkNullFish() && score >= scoreMax && !engine().world().Find("Trai(Clone)")) Win();
  } else if (timePlay <= 0 && Playing()) {
    if (score >= scoreMax) {
      Win();
    } else {
      Lose();
    }
  }
  const int seconds = static_cast<int>(std::trunc(timePlay));
  if (textTime) textTime->text = fmt::format("0{}:{}", seconds / 60, seconds % 60);
}

bool GamePlayScript::checkNullFish() const {
  for (GameObject* fish : engine().world().FindAllWithTag("fish")) {
    const CFishScript* script = fish->GetComponent<CFishScript>();
    if (script && !script->isBigFish) return false;
  }
  return true;
}

bool GamePlayScript::IsLevelShowRatePopup() const {
  const int level = engine().store().GetInt(MyConstant::keyLevelNow);
  return std::find(std::begin(kRateLevels), std::end(kRateLevels), level) != std::end(kRateLevels);
}

void GamePlayScript::Win() {
  ShowPreWin();
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeGameWinSound();
  KeyValueStore& store = engine().store();
  store.SetInt(MyConstant::keyCoin, SaturatingAdd(store.GetInt(MyConstant::keyCoin), score));
  CGameManager::Instance->gameState = EnumStateGame::Win;
  const int levelNow = store.GetInt(MyConstant::keyLevelNow);
  RecordLevelResult(store, levelNow, score, scoreMax, true);
  const int levelMax = store.GetInt(MyConstant::keyLevelMax);
  if (levelNow == levelMax && levelMax < store.GetInt(MyConstant::keyNumberLevel)) {
    store.SetInt(MyConstant::keyLevelMax, levelNow + 1);
  }
}

void GamePlayScript::Lose() {
  ShowPreLose();
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeGameLoseSound();
  CGameManager::Instance->gameState = EnumStateGame::Lose;
  KeyValueStore& store = engine().store();
  RecordLevelResult(store, store.GetInt(MyConstant::keyLevelNow), score, scoreMax, false);
}

void GamePlayScript::ShowPreWin() {
  Show(preEndGameUI, true);
  Show(preWin, true);
  if (IsLevelShowRatePopup()) Show(BgRate, true);
  Invoke("ShowWinMenu", kPreEndSeconds);
}

void GamePlayScript::ShowPreLose() {
  Show(preEndGameUI, true);
  Show(preLose, true);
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
