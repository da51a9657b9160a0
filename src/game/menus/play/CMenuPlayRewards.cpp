#include <cstdint>

#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/CGameManager.h"
#include "game/core/HookChoice.h"
#include "game/core/MyConstant.h"
#include "game/core/SceneNames.h"
#include "game/levels/CatchesUnderway.h"
#include "game/levels/GamePlayScript.h"
#include "game/levels/LevelCount.h"
#include "game/menus/front/StoreLink.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/menus/play/PanelSteps.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
constexpr int kSixFoldDraws = 4;  // one result panel in this many offers six-fold
constexpr int kSixFoldHit = 1;
constexpr int kRateDraws = 10;
constexpr int kRateHit = 5;

// The line-length counts (first of two) at which each hook type is offered the next hook.
constexpr std::int32_t kHookGiftLengths[] = {10, 20, 30, 35, 40, 45};

bool HookGiftDue(std::int32_t hookType, std::int32_t lengthIndex) {
  if (hookType < 0 || hookType >= static_cast<std::int32_t>(std::size(kHookGiftLengths))) {
    return false;
  }
  const std::int32_t first = kHookGiftLengths[hookType];
  return lengthIndex == first || lengthIndex == first + 1;
}
}  // namespace

GamePlayScript* CMenuPlayScript::FindGamePlay() const { return gm::FindGamePlay(engine().world()); }

void CMenuPlayScript::ShowPreWin() {
  const GamePlayScript* play = FindGamePlay();
  // The end of the level has credited the cast already.
  if (play && play->ended()) return;
  // The panel tells what the cast brought up, so it waits until all of it is in the basket.
  if (CatchesUnderway(engine())) {
    if (!IsRoutineRunning("ShowPreWinWhenLanded")) {
      StartRoutine("ShowPreWinWhenLanded", ShowPreWinWhenLanded());
    }
    return;
  }
  Show(BgPreWin, true);
  Show(BgPlay, false);
  ShowImageLength(false);
  if (!play || !textPreWinCoin) {
    OfferMultiplied(true);
    return;
  }
  const std::int32_t value = play->cast.Value(engine().store());
  // Nothing to multiply: a cast that cost points is collected as it is.
  OfferMultiplied(value > 0);
  textPreWinCoin->text = MoneyText(value);
}

Routine CMenuPlayScript::ShowPreWinWhenLanded() {
  while (CatchesUnderway(engine())) co_await NextFrame{};
  ShowPreWin();
}

void CMenuPlayScript::OfferMultiplied(bool offered) {
  const bool sixFold = engine().random().Range(0, kSixFoldDraws) == kSixFoldHit;
  ShowObjectOf(btCollectX6, offered && sixFold);
  ShowObjectOf(btCollectX3, offered && !sixFold);
}

bool CMenuPlayScript::Collect(std::int32_t times) {
  GamePlayScript* play = FindGamePlay();
  if (!play) return false;
  const std::int32_t total = play->cast.Settle(engine().store(), times);
  if (textCoinTotal) textCoinTotal->text = MoneyText(total);
  ShowWin();
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeCoinCollectButtonSound();
  return true;
}

void CMenuPlayScript::ClickCollect() {
  // The collected coins and the rate popup's count are one change.
  KeyValueStore::Batch batch(engine().store());
  if (!Collect(1)) return;
  if (engine().random().Range(0, kRateDraws) != kRateHit) return;
  Show(BgRate, true);
  KeyValueStore& store = engine().store();
  store.SetInt(MyConstant::Key_Rate_Number, store.GetInt(MyConstant::Key_Rate_Number) + 1);
}

void CMenuPlayScript::ClickCollectMoreX3() { Collect(3); }

void CMenuPlayScript::ClickCollectMoreX6() { Collect(6); }

void CMenuPlayScript::ShowWin() {
  Show(BgPreWin, false);
  Show(BgPlay, false);
  Show(BgWin, true);
  RedrawCoins();
  ShowHookGift();
}

void CMenuPlayScript::RedrawCoins() {
  if (textCoinTotal) textCoinTotal->text = MoneyText(engine().store().GetInt(MyConstant::keyCoin));
  SetTextMenuWin();
}

void CMenuPlayScript::CloseResultPanel() {
  StopRoutine("ShowPreWinWhenLanded");
  const bool open = BgPreWin && BgPreWin->activeSelf();
  if (!open && !(BgPlay && BgPlay->activeSelf())) return;
  Show(BgPreWin, false);
  Show(BgPlay, false);
  ShowImageLength(false);
  Show(BgWin, true);
  RedrawCoins();
}

void CMenuPlayScript::ShowHookGift() {
  KeyValueStore& store = engine().store();
  const std::int32_t hookType = ChosenHookType(store);
  if (!HookGiftDue(hookType, store.GetInt(MyConstant::keyIndexLength))) return;
  Show(popupHockGift, true);
  // The gift is the next hook, not the one on the line.
  const auto offered = static_cast<std::size_t>(hookType) + 1;
  for (GameObject* hook : imageHocks) Show(hook, false);
  if (offered < imageHocks.size()) Show(imageHocks[offered], true);
}

// The popup's button takes the player to the hook shop, opened at the hook on offer.
void CMenuPlayScript::ClickUnlockHock() {
  if (CGameManager::Instance) {
    CGameManager::Instance->offeredHook = ChosenHookType(engine().store()) + 1;
  }
  clickItems();
}

void CMenuPlayScript::ClickCLoseUnlockHock() { Show(popupHockGift, false); }

void CMenuPlayScript::ClickRatePopup() {
  OpenStorePage(engine());
  Show(BgRate, false);
}

void CMenuPlayScript::ClickCloseRatePopup() { Show(BgRate, false); }

void CMenuPlayScript::clickLike() { OpenStorePage(engine()); }

// Sharing a won level posts nothing from this screen.
void CMenuPlayScript::ClickShareFaceWin() {}

void CMenuPlayScript::ClickShareFaceLose() { ShowObjectOf(btShareLose, false); }

void CMenuPlayScript::SettleEndedLevel() {
  GamePlayScript* play = FindGamePlay();
  if (play && play->ended()) play->cast.Settle(engine().store(), 1);
}

void CMenuPlayScript::clickNextLevel() {
  SettleEndedLevel();
  KeyValueStore& store = engine().store();
  const int level = ReadLevelNow(store);
  if (level < ReadLevelMax(store)) store.SetInt(MyConstant::keyLevelNow, level + 1);
  // Also at the highest level reached: the same level starts again.
  engine().LoadScene(names::kPlayScene);
  if (CGameManager::Instance) CGameManager::Instance->gameState = EnumStateGame::Play;
}

void CMenuPlayScript::clickReplayLevel() {
  SettleEndedLevel();
  engine().LoadScene(names::kPlayScene);
  if (CGameManager::Instance) CGameManager::Instance->gameState = EnumStateGame::Play;
}

void CMenuPlayScript::clickBackLevel() {
  KeyValueStore& store = engine().store();
  const int level = ReadLevelNow(store);
  if (level <= 1) return;
  SettleEndedLevel();
  store.SetInt(MyConstant::keyLevelNow, level - 1);
  engine().LoadScene(names::kPlayScene);
}

}  // namespace gm
