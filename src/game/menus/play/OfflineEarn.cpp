/*
 * Offers coins for the time since the last claim and pays them out on a button press. Start binds
 * the buttons and runs Check, which claims the minutes, opens the popup and leaves the offer in
 * score until Collect credits it once or twice.
 */
#include "game/menus/play/OfflineEarn.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/CGameManager.h"
#include "game/core/SavedCoins.h"
#include "game/core/SceneNames.h"
#include "game/menus/play/OfflineMinutes.h"
#include "game/menus/play/PanelSteps.h"

namespace gm {

void OfflineEarn::Describe(TypeBuilder<OfflineEarn>& t) {
  using M = OfflineEarn;
  t.field("offlineEarnUI", &M::offlineEarnUI)
      .field("textScore", &M::textScore)
      .field("btCollect", &M::btCollect)
      .field("btDoubleCollect", &M::btDoubleCollect)
      .method("Check", &M::Check)
      .method("ClickCollect", &M::ClickCollect)
      .method("ClickCollectDouble", &M::ClickCollectDouble);
}

void OfflineEarn::Start() {
  if (btCollect) {
    btCollect->AddListener([this] {
      if (alive()) ClickCollect();
    });
  }
  if (btDoubleCollect) {
    btDoubleCollect->AddListener([this] {
      if (alive()) ClickCollectDouble();
    });
  }
  Check();
}

void OfflineEarn::Check() {
  CGameManager* manager = CGameManager::Instance;
  // Tested before the claim, because ClaimAwayMinutes renews the stored time: without a manager to
  // give the rate, the minutes would be used up for nothing.
  if (!manager) return;
  const std::optional<std::int64_t> minutes =
      ClaimAwayMinutes(engine().store(), engine().clock(), FirstWrite::kGeneral, engine().log());
  if (!minutes) return;
  Show(offlineEarnUI, true);
  score = OfflineOffer(*minutes, manager->GetOfflineEarn(), std::nullopt);
  if (textScore) textScore->text = MoneyText(score);
}

void OfflineEarn::Collect(std::int32_t times) {
  Show(offlineEarnUI, false);
  // Widened before multiplying, since score can reach the 32-bit limit and doubling it there would
  // overflow.
  CreditCoins(engine().store(), static_cast<std::int64_t>(score) * times);
  // Cleared so that a second press credits nothing more.
  score = 0;
}

void OfflineEarn::ClickCollect() { Collect(1); }

void OfflineEarn::ClickCollectDouble() { Collect(2); }

}  // namespace gm
