/*
 * Adds the play menu's four component types to the registry it is given, so that a scene's data
 * can name them.
 */
#include "game/menus/play/register_playmenu_types.h"

#include "engine/scene/type_builder.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/menus/play/GameLanguage.h"
#include "game/menus/play/OfflineEarn.h"
#include "game/menus/play/PanelQueue.h"

namespace gm {

void RegisterPlayMenuTypes(TypeRegistry& types) {
  types.Register<CMenuPlayScript>();
  types.Register<OfflineEarn>();
  types.Register<PanelQueue>();
  types.Register<GameLanguage>();
}

}  // namespace gm
