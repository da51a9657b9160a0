#include "game/menus/front/MenuItemsScript.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/SceneNames.h"

namespace gm {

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
