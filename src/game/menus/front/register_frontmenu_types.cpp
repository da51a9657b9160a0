/*
 * Enters the front menu's component types in the registry handed in, one Register call per type.
 * The calls name the types only as template arguments, so each needs its header included above. A
 * component added to these menus needs both its include and its line in the list, and nothing here
 * checks that the two agree with the scenes.
 */
#include "game/menus/front/register_frontmenu_types.h"

#include "engine/scene/type_builder.h"
#include "game/menus/front/Banner.h"
#include "game/menus/front/ButtonUnlockScript.h"
#include "game/menus/front/CGroupItemLuoiCau.h"
#include "game/menus/front/CMenuBeginScript.h"
#include "game/menus/front/CMenuFishAble.h"
#include "game/menus/front/CMenuMapLevel.h"
#include "game/menus/front/ItemsFishPage.h"
#include "game/menus/front/MenuAskAge.h"
#include "game/menus/front/MenuHelpPlay.h"
#include "game/menus/front/MenuItemsScript.h"
#include "game/menus/front/MenuPlayFishAble.h"
#include "game/menus/front/MenuRankingScript.h"
#include "game/menus/front/MyAds.h"

namespace gm {

void RegisterFrontMenuTypes(TypeRegistry& types) {
  types.Register<MenuPlayFishAble>();
  types.Register<CMenuFishAble>();
  types.Register<ButtonUnlockScript>();
  types.Register<CMenuBeginScript>();
  types.Register<MenuAskAge>();
  types.Register<CMenuMapLevel>();
  types.Register<MenuItemsScript>();
  types.Register<CGroupItemLuoiCau>();
  types.Register<ItemsFishPage>();
  types.Register<MenuHelpPlay>();
  types.Register<Banner>();
  types.Register<MyAds>();
  types.Register<MenuRankingScript>();
}

}  // namespace gm
