#include <fmt/format.h>

#include <cmath>
#include <iterator>

#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/CGameManager.h"
#include "game/core/FishReveal.h"
#include "game/core/MyConstant.h"
#include "game/core/SceneNames.h"
#include "game/core/SeaTime.h"
#include "game/core/UpgradeGrowth.h"
#include "game/levels/GamePlayScript.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/menus/play/PanelSteps.h"
#include "game/rig/LuoiCauScript.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
constexpr float kHudRefreshSeconds = 0.2f;
constexpr float kTutorialDelay = 3;
constexpr float kTutorialSeconds = 6;
constexpr int kTutorialCasts = 4;

const Color kRevealed{1, 1, 1, 1};
const Color kHidden{0, 0, 0, 1};
}  // namespace

void CMenuPlayScript::GetLuoiCau() { luoiCauScript = FindHook(engine().world()); }

void CMenuPlayScript::clickRestart() {
  GetLuoiCau();
  CGameManager* manager = CGameManager::Instance;
  // Without the hook or the manager there is no cast to start.
  if (!luoiCauScript || !manager) return;
  luoiCauScript->lengthHock = manager->GetLengthHock();
  luoiCauScript->BeginFishing();
  engine().SetTimeScale(1);
  Show(BgWin, false);
  WriteFishCount();
  Show(BgPlay, true);
  Show(BgPreWin, false);
  ShowImageLength(true);
  manager->gameState = EnumStateGame::Play;

  KeyValueStore& store = engine().store();
  KeyValueStore::Batch batch(store);
  if (!store.Has(MyConstant::keyNumberPlay)) store.SetInt(MyConstant::keyNumberPlay, 0);
  // A count at the int32 limit stays there instead of wrapping to a negative one.
  const int casts = SaturatingAdd(store.GetInt(MyConstant::keyNumberPlay), 1);
  store.SetInt(MyConstant::keyNumberPlay, casts);
  if (casts <= kTutorialCasts) Invoke("ShowTutorial", kTutorialDelay);
}

void CMenuPlayScript::clickPause() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeButtonSound();
  CGameManager* manager = CGameManager::Instance;
  // Paused twice, the first pause keeps what it interrupted.
  if (!BgPause || !BgPause->activeSelf()) {
    stateBeforePause_ = manager ? manager->gameState : EnumStateGame::Play;
    // Read before the clock is stopped below; read afterwards it would be 0, and continue would
    // leave the game standing still.
    timeScaleBeforePause_ = engine().time().timeScale;
  }
  if (manager) manager->gameState = EnumStateGame::Pause;
  Show(BgPause, true);
  engine().SetTimeScale(0);
}

// Plays on from where the pause came in: a level not yet started stays unstarted, an ended
// level stays ended (it is not decided again).
void CMenuPlayScript::clickContinue() {
  if (CGameManager::Instance) CGameManager::Instance->gameState = stateBeforePause_;
  engine().SetTimeScale(timeScaleBeforePause_);
  Show(BgPause, false);
}

void CMenuPlayScript::clickBack() {
  SettleEndedLevel();
  engine().SetTimeScale(1);
  engine().LoadScene(names::kMainMenuScene);
}

void CMenuPlayScript::clickItems() {
  SettleEndedLevel();
  engine().SetTimeScale(1);
  engine().LoadScene(names::kItemsScene);
}

void CMenuPlayScript::ShowImageLength(bool b) {
  if (b) {
    // Written at once: the last cast's depth must not show at the start of this one.
    WriteDepth();
    StartRoutine("UpdateLengthPlay", UpdateLengthPlay());
  } else {
    StopRoutine("UpdateLengthPlay");
  }
  Show(ImageLength, b);
}

// Has no end of its own: ShowImageLength(false) stops it by this name. It waits before it writes,
// which is why ShowImageLength writes the first depth itself.
Routine CMenuPlayScript::UpdateLengthPlay() {
  for (;;) {
    co_await WaitSeconds{kHudRefreshSeconds};
    WriteDepth();
  }
}

void CMenuPlayScript::WriteDepth() {
  if (!textLengthPlay || !luoiCauScript) return;
  // Truncated toward zero, so a hook just below the surface reads 0M.
  const auto depth = static_cast<std::int32_t>(luoiCauScript->transform().position().y);
  // A 32-bit number takes at most 11 characters, as in -2147483648, so it fits the 12 of
  // depthDigits_ and the returned size is the length really written.
  const auto digits = fmt::format_to_n(depthDigits_, sizeof depthDigits_, "{}", depth);
  engine().localization().FormatInto(textLengthPlay->text, "TextMeters",
                                     {std::string_view(depthDigits_, digits.size)});
}

Routine CMenuPlayScript::UpdateNumberFishText() {
  for (;;) {
    co_await WaitSeconds{kHudRefreshSeconds};
    WriteFishCount();
  }
}

void CMenuPlayScript::WriteFishCount() {
  if (textNumberFish) textNumberFish->text = LuoiCauScript::GetStringNumberFish();
}

// Each showing arranges its own end: shown 3 seconds after the cast starts, the tutorial is hidden
// 6 seconds later.
void CMenuPlayScript::ShowTutorial() {
  Show(tutorial, true);
  Invoke("HideTutorial", kTutorialSeconds);
}

void CMenuPlayScript::HideTutorial() { Show(tutorial, false); }

void CMenuPlayScript::ClickOpenFishUI() {
  Show(fishUI, true);
  if (!CGameManager::Instance) return;
  const auto revealed =
      static_cast<std::size_t>(RevealedFishKinds(CGameManager::Instance->GetLengthHock()));
  // The images must be in the order in which kinds are revealed: with 3 revealed, indices 0 to 2
  // turn white and the rest black. Both colors are written each time, so an earlier opening leaves
  // nothing behind.
  for (std::size_t i = 0; i < FishImages.size(); ++i) {
    if (FishImages[i]) FishImages[i]->color = i < revealed ? kRevealed : kHidden;
  }
}

void CMenuPlayScript::ClickCloseFishUI() { Show(fishUI, false); }

void CMenuPlayScript::ShowNoInternet() { Show(noInternet, true); }

void CMenuPlayScript::HideNoInternet() { Show(noInternet, false); }

// Targets of buttons that the scene keeps without an action in this game.
void CMenuPlayScript::ClickGameCenter() {}
void CMenuPlayScript::ClickGetCoin() {}

void CMenuPlayScript::LateUpdate() {
  engine().lanes().Hold(kSeaTime, this, WaitsForThePlayer());
  if (levelEndSeen_) return;
  const GamePlayScript* play = FindGamePlay();
  if (!play || !play->ended()) return;
  levelEndSeen_ = true;
  CloseResultPanel();
}

// Panels not set in the scene are skipped, and an open panel under an inactive parent does not
// count. The pause panel is not in the list; clickPause stops time through the time scale instead.
bool CMenuPlayScript::WaitsForThePlayer() const {
  for (const GameObject* panel :
       {BgPreWin, BgWin, BgRate, offlineEarnUI, fishUI, noInternet, popupHockGift}) {
    if (panel && panel->activeInHierarchy()) return true;
  }
  return false;
}

}  // namespace gm
