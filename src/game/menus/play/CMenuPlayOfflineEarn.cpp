#include <cstdint>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/core/CGameManager.h"
#include "game/core/SavedCoins.h"
#include "game/core/SceneNames.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/menus/play/OfflineMinutes.h"
#include "game/menus/play/PanelSteps.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
// At most four hours of absence are paid in the play scene.
constexpr std::int64_t kCeilingMinutes = 240;
}  // namespace

void CMenuPlayScript::CheckOfflineEarn() {
  // Without the game manager there is no rate: the stored time is left for a later check.
  CGameManager* manager = CGameManager::Instance;
  if (!manager) return;
  const std::optional<std::int64_t> minutes =
      ClaimAwayMinutes(engine().store(), engine().clock(), FirstWrite::kUsPattern, engine().log());
  if (!minutes) return;
  Show(offlineEarnUI, true);
  score = OfflineOffer(*minutes, manager->GetOfflineEarn(), kCeilingMinutes);
  if (textScore) textScore->text = MoneyText(score);
}

void CMenuPlayScript::CollectOffline(std::int32_t times) {
  Show(offlineEarnUI, false);
  CreditCoins(engine().store(), static_cast<std::int64_t>(score) * times);
  // The offer is paid once, whatever presses or calls follow.
  score = 0;
  ShowWin();
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeCoinCollectButtonSound();
}

void CMenuPlayScript::ClickCollectEarnOffline() { CollectOffline(1); }

void CMenuPlayScript::ClickCollectDoubleEarnOffline() { CollectOffline(2); }

}  // namespace gm
