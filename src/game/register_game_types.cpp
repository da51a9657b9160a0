/*
 * Fills the type registry for the whole game. Two components are registered directly, and each
 * area's own function adds the rest. A new component goes into its area's function, while a new
 * area needs its call added here before scene data can name its types.
 */
#include "game/register_game_types.h"

#include "engine/scene/type_builder.h"
#include "game/core/CGameManager.h"
#include "game/demo/register_demo_types.h"
#include "game/levels/register_levels_types.h"
#include "game/look/register_look_types.h"
#include "game/menus/front/register_frontmenu_types.h"
#include "game/menus/play/register_playmenu_types.h"
#include "game/menus/settings/register_settings_types.h"
#include "game/rig/register_rig_types.h"
#include "game/sealife/register_sealife_types.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

void RegisterGameTypes(TypeRegistry& types) {
  types.Register<CGameManager>();
  types.Register<SoundEffectsHelper>();
  RegisterRigTypes(types);
  RegisterSealifeTypes(types);
  RegisterLevelsTypes(types);
  RegisterPlayMenuTypes(types);
  RegisterFrontMenuTypes(types);
  RegisterSettingsTypes(types);
  RegisterDemoTypes(types);
  RegisterLookTypes(types);
}

}  // namespace gm
