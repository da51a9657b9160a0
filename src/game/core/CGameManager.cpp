/*
 * Keeps the upgrade tracks for hook size, line length and offline earnings, along with the game
 * state other code reads through Instance. The object holds just the starting values; the level of
 * each track lives in the key-value store, so each getter works its result out afresh from the
 * two. A paid upgrade reads its price at the current level, then passes through Buy, which takes
 * the coins and raises the level in one batch. The video variants raise a level without touching
 * the coins.
 */
#include "game/core/CGameManager.h"

#include "engine/engine.h"
#include "engine/store/store.h"
#include "game/core/MyConstant.h"
#include "game/core/UpgradeGrowth.h"

namespace gm {

// Null before the first Awake and again once that object is destroyed, so callers have to test it
// before use.
CGameManager* CGameManager::Instance = nullptr;

namespace {
// The line stops at this many purchases.
constexpr std::int32_t kMaxLengthLevel = 55;
}  // namespace

// The strings are separate from the C++ names, so renaming a member does not rename what is
// registered here. Setting maxScore throws, because a getter computes it and there is no field to
// write to.
void CGameManager::Describe(TypeBuilder<CGameManager>& t) {
  t.field("maxX", &CGameManager::maxX)
      .field("minX", &CGameManager::minX)
      .field("maxY", &CGameManager::maxY)
      .field("minY", &CGameManager::minY)
      .field("coinHockSizeBegin", &CGameManager::coinHockSizeBegin)
      .field("coinLengthBegin", &CGameManager::coinLengthBegin)
      .field("coinOfflineEarnBegin", &CGameManager::coinOfflineEarnBegin)
      .field("hockSizeBegin", &CGameManager::hockSizeBegin)
      .field("lengthBegin", &CGameManager::lengthBegin)
      .field("offlineEarnBegin", &CGameManager::offlineEarnBegin)
      .field("gameState", &CGameManager::gameState)
      .field("offeredHook", &CGameManager::offeredHook)
      .property<std::int32_t>(
          "maxScore", &CGameManager::maxScore,
          [](CGameManager&, std::int32_t) { throw DataError("maxScore is read-only"); })
      .method("GetHockSize", &CGameManager::GetHockSize)
      .method("GetLengthHock", &CGameManager::GetLengthHock)
      .method("GetOfflineEarn", &CGameManager::GetOfflineEarn)
      .method("GetPriceHockSize", &CGameManager::GetPriceHockSize)
      .method("GetPriceLength", &CGameManager::GetPriceLength)
      .method("GetPriceOfflineEarn", &CGameManager::GetPriceOfflineEarn)
      .method("OpenNextHockSize", &CGameManager::OpenNextHockSize)
      .method("OpenNextLength", &CGameManager::OpenNextLength)
      .method("OpenNextEarnOffline", &CGameManager::OpenNextEarnOffline)
      .method("OpenNextHockSizeVideo", &CGameManager::OpenNextHockSizeVideo)
      .method("OpenNextLengthVideo", &CGameManager::OpenNextLengthVideo);
}

// A second copy leaves before it touches the store or Instance, so the first manager and its state
// stay in charge.
void CGameManager::Awake() {
  if (Instance) {
    engine().world().DestroyImmediate(gameObject());
    return;
  }
  SetFirstTime();
  Instance = this;
  engine().world().DontDestroyOnLoad(gameObject());
}

void CGameManager::OnDestroy() {
  // A duplicate destroyed in Awake never became Instance, so without this test its removal could
  // clear the pointer to the surviving manager.
  if (Instance == this) Instance = nullptr;
}

void CGameManager::SetFirstTime() {
  KeyValueStore& store = engine().store();
  KeyValueStore::Batch batch(store);
  for (std::string_view key : {MyConstant::keyCoin, MyConstant::keyIndexHockSize,
                               MyConstant::keyIndexLength, MyConstant::keyIndexOfflineEarn}) {
    // Writes only the keys that are missing, so saved coins and levels survive every later start.
    if (!store.Has(key)) store.SetInt(key, 0);
  }
}

std::int32_t CGameManager::GetHockSize() {
  return SaturatingAdd(hockSizeBegin, engine().store().GetInt(MyConstant::keyIndexHockSize));
}

std::int32_t CGameManager::GetLengthHock() {
  // Widened to 64 bits so that multiplying by -10 cannot overflow; SaturatingAdd brings the sum
  // back to 32 bits.
  const std::int64_t level = engine().store().GetInt(MyConstant::keyIndexLength);
  // The reach is a y coordinate below zero: with lengthBegin 20 and level 3 it is -20 - 30 = -50,
  // and each level goes 10 deeper.
  return SaturatingAdd(-static_cast<std::int64_t>(lengthBegin), -10 * level);
}

std::int32_t CGameManager::GetOfflineEarn() {
  return Grow(offlineEarnBegin, engine().store().GetInt(MyConstant::keyIndexOfflineEarn),
              kOfflineAmountDivisors);
}

std::int32_t CGameManager::GetPriceHockSize() {
  return Grow(coinHockSizeBegin, engine().store().GetInt(MyConstant::keyIndexHockSize),
              kHookSizePriceDivisors);
}

std::int32_t CGameManager::GetPriceLength() {
  return Grow(coinLengthBegin, engine().store().GetInt(MyConstant::keyIndexLength),
              kLengthPriceDivisors);
}

std::int32_t CGameManager::GetPriceOfflineEarn() {
  return Grow(coinOfflineEarnBegin, engine().store().GetInt(MyConstant::keyIndexOfflineEarn),
              kOfflinePriceDivisors);
}

namespace {

bool Buy(KeyValueStore& store, std::int32_t price, std::string_view levelKey) {
  const std::int32_t coins = store.GetInt(MyConstant::keyCoin);
  // Having exactly the price is enough and leaves 0 coins. A refusal returns before the batch
  // opens, so nothing is written.
  if (coins < price) return false;
  // The coins and what they bought are saved together, and the purchase is made only once
  // they are on disk: otherwise it is undone and the player told.
  KeyValueStore::Batch batch(store);
  store.SetInt(MyConstant::keyCoin, SaturatingAdd(coins, -static_cast<std::int64_t>(price)));
  store.SetInt(levelKey, SaturatingAdd(store.GetInt(levelKey), 1));
  // False here means the save failed, so a caller cannot tell it from too few coins by the result
  // alone.
  return batch.SaveOrUndo();
}

}  // namespace

bool CGameManager::OpenNextHockSize() {
  // The price is worked out before Buy raises the level, so the player pays for the level held
  // now, not the next one.
  return Buy(engine().store(), GetPriceHockSize(), MyConstant::keyIndexHockSize);
}

bool CGameManager::OpenNextEarnOffline() {
  return Buy(engine().store(), GetPriceOfflineEarn(), MyConstant::keyIndexOfflineEarn);
}

bool CGameManager::OpenNextLength() {
  KeyValueStore& store = engine().store();
  const std::int32_t coins = store.GetInt(MyConstant::keyCoin);
  const std::int32_t price = GetPriceLength();
  const std::int32_t level = store.GetInt(MyConstant::keyIndexLength);
  // Level 54 may still buy and reaches 55; from 55 on the purchase is refused however many coins
  // there are.
  if (coins < price || level > kMaxLengthLevel - 1) return false;
  return Buy(store, price, MyConstant::keyIndexLength);
}

void CGameManager::OpenNextHockSizeVideo() {
  KeyValueStore& store = engine().store();
  // This track has no cap of its own; the level just stops at the largest 32-bit value.
  store.SetInt(MyConstant::keyIndexHockSize,
               SaturatingAdd(store.GetInt(MyConstant::keyIndexHockSize), 1));
}

void CGameManager::OpenNextLengthVideo() {
  KeyValueStore& store = engine().store();
  const std::int32_t level = store.GetInt(MyConstant::keyIndexLength);
  // Keeps the same cap as the paid upgrade, and does nothing at level 55. The cap also keeps level
  // + 1 from overflowing.
  if (level <= kMaxLengthLevel - 1) store.SetInt(MyConstant::keyIndexLength, level + 1);
}

}  // namespace gm
