/*
 * Holds a level at its start panel and then sets it going. Do shows the locked kinds after a short
 * delay and sets the time scale to 0; clickStartGame sets it back to 1, shows the play screen's
 * pictures and raises the spawner's flag. clickUnlock ends in the same start, after taking the
 * price and updating the spawner's two lists, which the picture methods read. The saved current
 * level selects the spawner, which is looked up afresh on each use.
 */
#include "game/menus/front/MenuPlayFishAble.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/CGameManager.h"
#include "game/core/MyConstant.h"
#include "game/core/SceneNames.h"
#include "game/core/UpgradeGrowth.h"
#include "game/levels/FishsHelp.h"
#include "game/levels/LevelCount.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/menus/play/PanelSteps.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
constexpr float kShowDelay = 0.1f;
// From the level after this one the start panel offers only the first locked kind.
constexpr int kLastLevelOfferingAll = 16;

// The picture of kind `kind` (1-based); nullptr when the array has none.
Image* PictureOf(const std::vector<Image*>& pictures, std::int32_t kind) {
  // Kind 1 is element 0, so 0 and negative kinds are refused before the cast. The element found
  // may itself be null, which the callers check.
  if (kind < 1 || static_cast<std::size_t>(kind) > pictures.size()) return nullptr;
  return pictures[static_cast<std::size_t>(kind) - 1];
}

// Unlike PictureOf this counts from 0. An index outside the array gives nullptr, and PlaceOnSlot
// then shows the picture where it already stands.
Image* SlotAt(const std::vector<Image*>& pictures, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= pictures.size()) return nullptr;
  return pictures[static_cast<std::size_t>(index)];
}

// Shows the picture and puts it where the slot picture stands now.
void PlaceOnSlot(Image& picture, const Image* slot) {
  picture.gameObject().SetActive(true);
  if (!slot || slot == &picture) return;
  auto* to = picture.gameObject().GetComponent<RectTransform>();
  const auto* from = slot->gameObject().GetComponent<RectTransform>();
  if (!to || !from) return;
  // The anchors go along with the position, because an anchored position only has meaning relative
  // to its anchors. Size is not copied.
  to->anchorMin = from->anchorMin;
  to->anchorMax = from->anchorMax;
  to->anchoredPosition = from->anchoredPosition;
}
}  // namespace

// The slot counters and started_ are not registered here, so they begin at their class defaults.
void MenuPlayFishAble::Describe(TypeBuilder<MenuPlayFishAble>& t) {
  using M = MenuPlayFishAble;
  t.field("imagesFishAble", &M::imagesFishAble)
      .field("imagesFishNotAble", &M::imagesFishNotAble)
      .field("imagesFishNotAbleBegin", &M::imagesFishNotAbleBegin)
      .field("grFishNotAbleBegin", &M::grFishNotAbleBegin)
      .field("beginFrame", &M::beginFrame)
      .field("pireFishs", &M::pireFishs)
      .field("popupNotEnoughCoin", &M::popupNotEnoughCoin)
      .field("unlockCheer", &M::unlockCheer)
      .field("unlockCheerPicture", &M::unlockCheerPicture)
      .method("Do", &M::Do)
      .method("clickUnlock", &M::clickUnlock)
      .method("clickStartGame", &M::clickStartGame)
      .method("clickClosePopup", &M::clickClosePopup)
      .method("showFishAble", &M::showFishAble)
      .method("showFishNotAble", &M::showFishNotAble)
      .method("showFishNotAbleBegin", &M::showFishNotAbleBegin);
}

void MenuPlayFishAble::Start() { StartRoutine("Do", Do()); }

Routine MenuPlayFishAble::Do() {
  co_await WaitSeconds{kShowDelay};
  // Started before the panel came up: stopping the clock now would freeze a running level.
  if (started_) co_return;
  showFishNotAbleBegin();
  Show(beginFrame, true);
  // Nothing moves, waits or is released until the player starts the level.
  engine().SetTimeScale(0);
}

int MenuPlayFishAble::LevelNow() const { return ReadLevelNow(engine().store()); }

// Gives nullptr both when the level's spawner object is not in the world and when it has no
// FishsHelp, so each caller has to check.
FishsHelp* MenuPlayFishAble::FindSpawner() const {
  GameObject* spawner = engine().world().Find(names::LevelSpawner(LevelNow()));
  return spawner ? spawner->GetComponent<FishsHelp>() : nullptr;
}

void MenuPlayFishAble::showFishAble() {
  const FishsHelp* spawner = FindSpawner();
  if (!spawner) return;
  for (const std::int32_t kind : spawner->arrayFishAbles) {
    Image* picture = PictureOf(imagesFishAble, kind);
    // A kind without a picture does not advance the counter, so it uses up no slot.
    if (!picture) continue;
    PlaceOnSlot(*picture, SlotAt(imagesFishAble, vitri));
    ++vitri;
  }
}

void MenuPlayFishAble::showFishNotAble() {
  const FishsHelp* spawner = FindSpawner();
  if (!spawner) return;
  // Signed on purpose: once vitri1 reaches the count, the index below turns negative and SlotAt
  // refuses it. With 6 pictures the indexes run 5, 4, 3 and so on.
  const auto count = static_cast<std::int32_t>(imagesFishNotAble.size());
  for (const std::int32_t kind : spawner->arrayFishNotAbles) {
    Image* picture = PictureOf(imagesFishNotAble, kind);
    if (!picture) continue;
    PlaceOnSlot(*picture, SlotAt(imagesFishNotAble, count - 1 - vitri1));
    ++vitri1;
  }
}

void MenuPlayFishAble::showFishNotAbleBegin() {
  const FishsHelp* spawner = FindSpawner();
  if (!spawner) return;
  // Level 16 still offers every locked kind; level 17 offers one.
  const bool firstOnly = LevelNow() > kLastLevelOfferingAll;
  for (const std::int32_t kind : spawner->arrayFishNotAbles) {
    Image* picture = PictureOf(imagesFishNotAbleBegin, kind);
    if (!picture) continue;
    PlaceOnSlot(*picture, SlotAt(imagesFishNotAbleBegin, vitri2));
    ++vitri2;
    // Comes after the picture check, so a kind without a picture does not use up the single offer.
    if (firstOnly) break;
  }
}

// Sells kind `index`, counted from 1, and starts the level at once. On a kind without a price, too
// few coins or a failed save it returns early, and the level is not started.
void MenuPlayFishAble::clickUnlock(int index) {
  if (index < 1 || static_cast<std::size_t>(index) > pireFishs.size()) {
    engine().log().Line(fmt::format("MenuPlayFishAble: no price for fish kind {} ({} prices set)",
                                    index, pireFishs.size()));
    return;
  }
  const std::int32_t price = pireFishs[static_cast<std::size_t>(index) - 1];
  KeyValueStore& store = engine().store();
  const std::int32_t coins = store.GetInt(MyConstant::keyCoin);
  // Exactly the price is enough: 50 coins buy a kind that costs 50 and leave 0.
  if (coins < price) {
    Show(popupNotEnoughCoin, true);
    return;
  }
  {
    // The kind is unlocked only once its price is paid on disk; otherwise nothing happens and
    // the player is told.
    KeyValueStore::Batch batch(store);
    // Widened to 64 bits before the minus sign, since negating the lowest 32-bit value would
    // overflow.
    store.SetInt(MyConstant::keyCoin, SaturatingAdd(coins, -static_cast<std::int64_t>(price)));
    if (!batch.SaveOrUndo()) return;
  }
  if (auto* menu = engine().world().FindObjectOfType<CMenuPlayScript>()) menu->RedrawCoins();
  engine().log().Debug(names::LevelSpawner(LevelNow()));
  if (FishsHelp* spawner = FindSpawner()) {
    spawner->arrayFishAbles.push_back(index);
    auto& locked = spawner->arrayFishNotAbles;
    // The kind may be absent from the locked list, and erasing at end() would be undefined
    // behaviour.
    if (auto it = std::find(locked.begin(), locked.end(), index); it != locked.end()) {
      locked.erase(it);
    }
  }
  Cheer(index);
  clickStartGame();
}

// Reached from the start button or as the last step of a purchase. started_ is set first, so that
// a Do still in its delay gives up.
void MenuPlayFishAble::clickStartGame() {
  started_ = true;
  if (CGameManager::Instance) CGameManager::Instance->gameState = EnumStateGame::Play;
  Show(grFishNotAbleBegin, false);
  engine().SetTimeScale(1);
  showFishAble();
  showFishNotAble();
  // Raised only after both rows of pictures are set up from the spawner's lists.
  if (FishsHelp* spawner = FindSpawner()) spawner->isStartAddFish = true;
  if (auto* menu = engine().world().FindObjectOfType<CMenuPlayScript>())
    Show(menu->tutorial, false);
}

void MenuPlayFishAble::clickClosePopup() { Show(popupNotEnoughCoin, false); }

void MenuPlayFishAble::Cheer(int kind) {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeCoinDropButtonSound();
  // Kind 0 wraps round to the largest size_t, so the single size check below refuses it as well as
  // kinds past the end.
  const auto i = static_cast<std::size_t>(kind) - 1;
  if (unlockCheerPicture && i < imagesFishAble.size() && imagesFishAble[i]) {
    unlockCheerPicture->sprite = imagesFishAble[i]->sprite;
  }
  // Shown again from its start, however soon after the last.
  Show(unlockCheer, false);
  Show(unlockCheer, true);
}

}  // namespace gm
