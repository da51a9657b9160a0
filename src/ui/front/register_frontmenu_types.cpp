/*
 * Adds the four front-menu component types to the registry it is given, by one Register call per
 * type, and keeps nothing itself.
 */
#include "ui/front/register_frontmenu_types.h"

#include "engine/type_builder.h"
#include "ui/front/ButtonUnlockScript.h"
#include "ui/front/CMenuBeginScript.h"
#include "ui/front/CMenuFishAble.h"
#include "ui/front/MenuPlayFishAble.h"

namespace gm {

void RegisterFrontMenuTypes(TypeRegistry& types) {
  types.Register<MenuPlayFishAble>();
  types.Register<CMenuFishAble>();
  types.Register<ButtonUnlockScript>();
  types.Register<CMenuBeginScript>();
}

}  // namespace gm
