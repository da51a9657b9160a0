#include "game/menus/front/register_frontmenu_types.h"

#include "engine/scene/type_builder.h"
#include "game/menus/front/ButtonUnlockScript.h"
#include "game/menus/front/CMenuBeginScript.h"
#include "game/menus/front/CMenuFishAble.h"
#include "game/menus/front/MenuPlayFishAble.h"

namespace gm {

void RegisterFrontMenuTypes(TypeRegistry& types) {
  types.Register<MenuPlayFishAble>();
  types.Register<CMenuFishAble>();
  types.Register<ButtonUnlockScript>();
  types.Register<CMenuBeginScript>();
}

}  // namespace gm
