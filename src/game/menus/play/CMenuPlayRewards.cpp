#include <cstdint>

#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/CGameManager.h"
#include "game/core/MyConstant.h"
#include "game/core/UpgradeGrowth.h"
#include "game/levels/GamePlayScript.h"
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

// The cast's coins: the tally plus 10 % of it per hook type. The bonus multiplies in 32-bit
// integers, then divides as a float and truncates, so 4.7 coins of bonus pay 4.
std::int32_t CastValue(std::int32_t tally, std::int32_t hookType) {
  const auto product = static_cast<std::int32_t>(static_cast<std::int64_t>(tally) * hookType);
  const auto bonus = static_cast<std::int32_t>(static_cast<float>(product) / 10.0f);
  return SaturatingAdd(tally, bonus);
}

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

GamePlayScript* CMenuPlayScript::FindGamePlay() const {
  GameObject* play = engine().world().Find("GamePlay");
  return play ? play->GetComponent<GamePlayScript>() : nullptr;
}

void CMenuPlayScript::ShowPreWin() {
  Show(BgPreWin, true);
  Show(BgPlay, false);
  ShowImageLength(false);
  const bool sixFold = engine().random().Range(0, kSixFoldDraws) == kSixFoldHit;
  ShowObjectOf(btCollectX6, sixFold);
  ShowObjectOf(btCollectX3, !sixFold);
  const GamePlayScript* play = FindGamePlay();
  if (!play || !textPreWinCoin) return;
  const std::int32_t hookType = engine().store().GetInt(MyConstant::keyLuoiCauTypeNow);
  textPreWinCoin->text = MoneyText(CastValue(play->score, hookType));
}

bool CMenuPlayScript::Collect(std::int32_t times) {
  GamePlayScript* play = FindGamePlay();
  if (!play) return false;
  KeyValueStore& store = engine().store();
  const std::int32_t value = CastValue(play->score, store.GetInt(MyConstant::keyLuoiCauTypeNow));
  // A total past the 32-bit range stays at its largest value.
  const std::int32_t total =
      SaturatingAdd(store.GetInt(MyConstant::keyCoin), static_cast<std::int64_t>(value) * times);
  store.SetInt(MyConstant::keyCoin, total);
  if (textCoinTotal) textCoinTotal->text = MoneyText(total);
  play->score = 0;
  ShowWin();
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeCoinCollectButtonSound();
  return true;
}

void CMenuPlayScript::ClickCollect() {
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
  if (textCoinTotal) textCoinTotal->text = MoneyText(engine().store().GetInt(MyConstant::keyCoin));
  SetTextMenuWin();
  ShowHookGift();
}

void CMenuPlayScript::ShowHookGift() {
  KeyValueStore& store = engine().store();
  const std::int32_t hookType = store.GetInt(MyConstant::keyLuoiCauTypeNow);
  if (!HookGiftDue(hookType, store.GetInt(MyConstant::keyIndexLength))) return;
  Show(popupHockGift, true);
  for (GameObject* hook : imageHocks) Show(hook, false);
  if (static_cast<std::size_t>(hookType) < imageHocks.size()) Show(imageHocks[hookType], true);
}

// The popup's unlock button has no action in this game; the popup stays open.
void CMenuPlayScript::ClickUnlockHock() {}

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

void CMenuPlayScript::clickNextLevel() {
  KeyValueStore& store = engine().store();
  const int level = store.GetInt(MyConstant::keyLevelNow);
  if (level < store.GetInt(MyConstant::keyLevelMax))
    store.SetInt(MyConstant::keyLevelNow, level + 1);
  // Also at the highest level reached: the same level starts again.
  engine().LoadScene("test");
  if (CGameManager::Instance) CGameManager::Instance->gameState = EnumStateGame::Play;
}

void CMenuPlayScript::clickBackLevel() {
  KeyValueStore& store = engine().store();
  const int level = store.GetInt(MyConstant::keyLevelNow);
  if (level <= 1) return;
  store.SetInt(MyConstant::keyLevelNow, level - 1);
  engine().LoadScene("test");
}

}  // namespace gm
