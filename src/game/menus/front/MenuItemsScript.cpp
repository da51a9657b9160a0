/*
 * Switches the items scene between its pages; state records which is up, so that back knows
 * whether to close a page or leave the scene.
 */
#include "game/menus/front/MenuItemsScript.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/CGameManager.h"
#include "game/core/SceneNames.h"
#include "game/menus/front/CGroupItemLuoiCau.h"

namespace gm {

void MenuItemsScript::Start() {
  state = EnumStateSceneItem::Begin;
  CGameManager* manager = CGameManager::Instance;
  if (!manager || manager->offeredHook == 0) return;
  const int offered = manager->offeredHook;
  // Cleared once taken, so that a later visit opens on the start page.
  manager->offeredHook = 0;
  showLuoiCaus();
  if (auto* shop = engine().world().FindObjectOfType<CGroupItemLuoiCau>()) shop->ShowOffer(offered);
}

// Hides only the start page, so it relies on no other sub-page being open.
void MenuItemsScript::Open(GameObject* page, EnumStateSceneItem shown) {
  Show(begin, false);
  Show(page, true);
  state = shown;
}

void MenuItemsScript::back() {
  if (state == EnumStateSceneItem::Begin) {
    engine().LoadScene(names::kMainMenuScene);
    return;
  }
  Show(begin, true);
  Show(fishs, false);
  Show(items, false);
  Show(luoicaus, false);
  state = EnumStateSceneItem::Begin;
}

}  // namespace gm
