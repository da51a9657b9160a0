/*
 * Runs the hook shop on top of the key-value store, which holds the coins, the owned hooks and the
 * chosen one. showButton rebuilds labels, marks and the coin text from the store. clickButton
 * either chooses an owned hook and loads the play scene, or checks the price, saves the purchase
 * and then refreshes what changed. The label, price, mark and picture lists share one order, with
 * kFirstShopHook at index 0.
 */
#include "game/menus/front/CGroupItemLuoiCau.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/HookChoice.h"
#include "game/core/MoneyText.h"
#include "game/core/MyConstant.h"
#include "game/core/SceneNames.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
// These are localization keys, not words for the screen; SetLabel looks them up.
constexpr std::string_view kPlay = "front.hooks.play";
constexpr std::string_view kUnlock = "front.hooks.unlock";
constexpr std::string_view kLoading = "front.hooks.loading";
}  // namespace

void CGroupItemLuoiCau::Describe(TypeBuilder<CGroupItemLuoiCau>& t) {
  using M = CGroupItemLuoiCau;
  t.field("textLuoiCau1", &M::textLuoiCau1)
      .field("textLuoiCau2", &M::textLuoiCau2)
      .field("textLuoiCau3", &M::textLuoiCau3)
      .field("textLuoiCau4", &M::textLuoiCau4)
      .field("textLuoiCau5", &M::textLuoiCau5)
      .field("textLuoiCau6", &M::textLuoiCau6)
      .field("pireLuoiCau1", &M::pireLuoiCau1)
      .field("pireLuoiCau2", &M::pireLuoiCau2)
      .field("pireLuoiCau3", &M::pireLuoiCau3)
      .field("pireLuoiCau4", &M::pireLuoiCau4)
      .field("pireLuoiCau5", &M::pireLuoiCau5)
      .field("pireLuoiCau6", &M::pireLuoiCau6)
      .field("popupNoHaveEnoughCoin", &M::popupNoHaveEnoughCoin)
      .field("textCoin", &M::textCoin)
      .field("chosenMarks", &M::chosenMarks)
      .field("offerMarks", &M::offerMarks)
      .field("hookPictures", &M::hookPictures)
      .field("buyCheer", &M::buyCheer)
      .field("buyCheerPicture", &M::buyCheerPicture)
      .method("showButton", &M::showButton)
      .method("clickButton", &M::clickButton)
      .method("clickClosePopup", &M::clickClosePopup)
      .method("ShowOffer", &M::ShowOffer);
}

// The type must lie between kFirstShopHook and kLastShopHook, since the index isn't checked here.
// showButton's loop and clickButton's first test see to that.
Text* CGroupItemLuoiCau::LabelOf(int type) const {
  const std::array<Text*, 6> labels = {textLuoiCau1, textLuoiCau2, textLuoiCau3,
                                       textLuoiCau4, textLuoiCau5, textLuoiCau6};
  return labels[static_cast<std::size_t>(type - kFirstShopHook)];
}

// Needs the same range of types as LabelOf, and its list must keep the same order.
std::int32_t CGroupItemLuoiCau::PriceOf(int type) const {
  const std::array<std::int32_t, 6> prices = {pireLuoiCau1, pireLuoiCau2, pireLuoiCau3,
                                              pireLuoiCau4, pireLuoiCau5, pireLuoiCau6};
  return prices[static_cast<std::size_t>(type - kFirstShopHook)];
}

// The words are looked up at the moment of the call and written as plain text. A hook without a
// label is passed over.
void CGroupItemLuoiCau::SetLabel(int type, std::string_view key) {
  if (Text* label = LabelOf(type)) label->text = engine().localization().Get(key);
}

void CGroupItemLuoiCau::ShowCoins() {
  if (textCoin) textCoin->text = MoneyText(engine().store().GetInt(MyConstant::keyCoin));
}

// Can be called again at any time to bring the shop in line with the store, as it keeps no state
// of its own.
void CGroupItemLuoiCau::showButton() {
  const KeyValueStore& store = engine().store();
  for (int type = kFirstShopHook; type <= kLastShopHook; ++type) {
    SetLabel(type, OwnsHook(store, type) ? kPlay : kUnlock);
  }
  const int chosen = ChosenHookType(store);
  for (std::size_t i = 0; i < chosenMarks.size(); ++i) {
    // Each mark is switched on or off, so the mark of a hook chosen earlier goes out in the same
    // pass.
    if (chosenMarks[i]) chosenMarks[i]->SetActive(static_cast<int>(i) + kFirstShopHook == chosen);
  }
  ShowCoins();
}

void CGroupItemLuoiCau::clickButton(int type) {
  // Keeps a wrong number from a button away from the unchecked lists in LabelOf and PriceOf.
  if (type < kFirstShopHook || type > kLastShopHook) return;
  KeyValueStore& store = engine().store();
  if (OwnsHook(store, type)) {
    SetLabel(type, kLoading);
    // The choice is stored before the scene load is asked for, so it is in place when the play
    // scene reads it.
    store.SetInt(MyConstant::keyLuoiCauTypeNow, type);
    engine().LoadScene(names::kPlayScene);
    return;
  }
  const std::int32_t coins = store.GetInt(MyConstant::keyCoin);
  const std::int32_t price = PriceOf(type);
  // Coins equal to the price are enough: 500 coins buy a hook for 500 and leave 0.
  if (coins < price) {
    if (popupNoHaveEnoughCoin) popupNoHaveEnoughCoin->SetActive(true);
    return;
  }
  {
    // The coins and the hook they bought are saved together; a purchase that is not on disk
    // is undone (and told) rather than shown as made.
    KeyValueStore::Batch batch(store);
    store.SetInt(MyConstant::keyCoin, coins - price);
    store.SetInt(OwnedHookKey(type), 1);
    // Leaving here skips the label, the coin text, the sound and the cheer, so the shop still
    // shows the hook as locked.
    if (!batch.SaveOrUndo()) return;
  }
  // Buying doesn't choose the hook: keyLuoiCauTypeNow is untouched, and it takes a second press to
  // play with it.
  SetLabel(type, kPlay);
  ShowCoins();
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeCoinDropButtonSound();
  const auto i = static_cast<std::size_t>(type - kFirstShopHook);
  // With no picture for this hook the cheer still runs, with whatever sprite it had before.
  if (buyCheerPicture && i < hookPictures.size() && hookPictures[i]) {
    buyCheerPicture->sprite = hookPictures[i]->sprite;
  }
  // Shown again from its start, however soon after the last.
  Show(buyCheer, false);
  Show(buyCheer, true);
}

// A type that matches no entry hides all the marks, which clears the offer.
void CGroupItemLuoiCau::ShowOffer(int type) {
  for (std::size_t i = 0; i < offerMarks.size(); ++i) {
    Show(offerMarks[i], static_cast<int>(i) + kFirstShopHook == type);
  }
}

void CGroupItemLuoiCau::clickClosePopup() {
  if (popupNoHaveEnoughCoin) popupNoHaveEnoughCoin->SetActive(false);
}

}  // namespace gm
