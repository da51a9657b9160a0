/*
 * Draws the play menu's three upgrade buttons from the saved coins and the current prices, and
 * handles presses on them. SetTextMenuWin reads the coins and the length index once and hands them
 * to the draw helpers, which use the game manager unchecked, so its own null check has to come
 * first. The click handlers leave the purchase to the game manager and, once it reports success,
 * call ShowWin and play the coin sound. While coins are short, hook size and length can swap their
 * price for a video image; offline earnings cannot.
 */
#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/CGameManager.h"
#include "game/core/MyConstant.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/menus/play/PanelSteps.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
// Past this many line-length steps the offer displays may show.
constexpr std::int32_t kOfferFromLengthIndex = 10;
// An offer shows when a draw from Range(0, draws) equals the hit, so a hit outside that range
// would switch the offer off.
constexpr int kHockSizeOfferDraws = 6;
constexpr int kHockSizeOfferHit = 1;
constexpr int kLengthOfferDraws = 8;
constexpr int kLengthOfferHit = 4;
// The line-length button stops here; the game manager refuses from 55 on as well.
constexpr std::int32_t kLengthPressLimit = 55;

const Color kAffordable{1, 1, 1, 1};
const Color kShort{0.5f, 0.5f, 0.5f, 1};

// The tint of a button is the colour of its own image.
void Tint(Button* button, bool affordable) {
  Image* image = button ? button->gameObject().GetComponent<Image>() : nullptr;
  if (image) image->color = affordable ? kAffordable : kShort;
}

void Fill(Image* bar, float amount) {
  if (bar) bar->fillAmount = amount;
}

// How much of the price the coins cover; a free step is covered whenever the coins are not
// negative.
float Covered(std::int32_t coins, std::int32_t price) {
  // Without this case, 0 coins against a price of 0 would divide to NaN.
  if (price == 0) return coins >= 0 ? 1.0f : 0.0f;
  // Not clamped: 50 coins against 200 give 0.25, and 300 against 200 give 1.5.
  return static_cast<float>(coins) / static_cast<float>(price);
}

void SetText(Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

void Bought() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeCoinDropButtonSound();
}
}  // namespace

void CMenuPlayScript::SetTextMenuWin() {
  CGameManager* manager = CGameManager::Instance;
  if (!manager) return;
  KeyValueStore& store = engine().store();
  const std::int32_t coins = store.GetInt(MyConstant::keyCoin);
  const std::int32_t lengthIndex = store.GetInt(MyConstant::keyIndexLength);
  DrawHockSizeButton(coins, lengthIndex);
  DrawLengthButton(coins, lengthIndex);
  DrawOfflineEarnButton(coins);
  SetUpgradeValueTexts();
}

// The three track values read the same in the offer display as in the normal one.
void CMenuPlayScript::SetUpgradeValueTexts() {
  CGameManager* manager = CGameManager::Instance;
  if (!manager) return;
  Localization& texts = engine().localization();
  if (textHockSize) {
    texts.FormatInto(textHockSize->text, "TextHookFish", {std::to_string(manager->GetHockSize())});
  }
  if (textLength) {
    // The length is shown with its sign turned, so -30 reads as 30. Widening to 64 bits first lets
    // even the smallest 32-bit value be negated without overflow.
    const auto reach = -static_cast<std::int64_t>(manager->GetLengthHock());
    texts.FormatInto(textLength->text, "TextMeters", {std::to_string(reach)});
  }
  if (textOfflineEarn) {
    texts.FormatInto(textOfflineEarn->text, "TextOfflineRate",
                     {std::to_string(manager->GetOfflineEarn())});
  }
}

void CMenuPlayScript::DrawHockSizeButton(std::int32_t coins, std::int32_t lengthIndex) {
  CGameManager& manager = *CGameManager::Instance;
  const std::int32_t price = manager.GetPriceHockSize();
  const bool affordable = coins >= price;
  Tint(btHockSize, affordable);
  ShowObjectOf(imageTouchHockSize, affordable);
  // The random draw comes last, so it is made only when coins are short and the index is 11 or
  // more. It is made afresh on each redraw, so an offer can come or go while coins and price stay
  // the same.
  if (!affordable && lengthIndex > kOfferFromLengthIndex &&
      engine().random().Range(0, kHockSizeOfferDraws) == kHockSizeOfferHit) {
    Fill(imageFullHockSize, 1);
    ShowObjectOf(textPriceHockSize, false);
    ShowObjectOf(imageVideoHockSize, true);
    // Going on would overwrite the full bar and bring the price text back over the offer.
    return;
  }
  Fill(imageFullHockSize, Covered(coins, price));
  SetText(textPriceHockSize, MoneyText(price));
  // Both objects are set here because an earlier redraw may have left the offer showing.
  ShowObjectOf(textPriceHockSize, true);
  ShowObjectOf(imageVideoHockSize, false);
}

void CMenuPlayScript::DrawLengthButton(std::int32_t coins, std::int32_t lengthIndex) {
  CGameManager& manager = *CGameManager::Instance;
  const std::int32_t price = manager.GetPriceLength();
  const bool affordable = coins >= price;
  Tint(btLength, affordable);
  ShowObjectOf(imageTouchLength, affordable);
  // Drawn separately from the hook-size offer, so one redraw can show both, either or neither.
  if (!affordable && lengthIndex > kOfferFromLengthIndex &&
      engine().random().Range(0, kLengthOfferDraws) == kLengthOfferHit) {
    Fill(imageFullLength, 1);
    ShowObjectOf(textLengthPrice, false);
    ShowObjectOf(imageVideoLength, true);
    return;
  }
  Fill(imageFullLength, Covered(coins, price));
  SetText(textLengthPrice, MoneyText(price));
  ShowObjectOf(textLengthPrice, true);
  ShowObjectOf(imageVideoLength, false);
}

void CMenuPlayScript::DrawOfflineEarnButton(std::int32_t coins) {
  CGameManager& manager = *CGameManager::Instance;
  const std::int32_t price = manager.GetPriceOfflineEarn();
  const bool affordable = coins >= price;
  Tint(btOfflineEarn, affordable);
  ShowObjectOf(imageTouchEarnOffline, affordable);
  Fill(imageFullEarnOffline, Covered(coins, price));
  SetText(textOfflineEarnPrice, MoneyText(price));
}

void CMenuPlayScript::ClickHockSize() {
  // A refused purchase ends here, with no redraw and no sound.
  if (!CGameManager::Instance || !CGameManager::Instance->OpenNextHockSize()) return;
  ShowWin();
  Bought();
}

void CMenuPlayScript::ClickLength() {
  // The test is strict: an index of 55 goes on to OpenNextLength, whose answer decides, while 56
  // stops here.
  if (engine().store().GetInt(MyConstant::keyIndexLength) > kLengthPressLimit) return;
  if (!CGameManager::Instance || !CGameManager::Instance->OpenNextLength()) return;
  ShowWin();
  Bought();
}

void CMenuPlayScript::ClickEarnOffline() {
  if (!CGameManager::Instance || !CGameManager::Instance->OpenNextEarnOffline()) return;
  ShowWin();
  Bought();
}

}  // namespace gm
