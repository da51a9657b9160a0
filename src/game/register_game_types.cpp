#include "game/register_game_types.h"

#include "audio/SoundEffectsHelper.h"
#include "core/CGameManager.h"
#include "engine/type_builder.h"
#include "game/demo/register_demo_types.h"
#include "levels/register_levels_types.h"
#include "rig/register_rig_types.h"
#include "sealife/register_sealife_types.h"
#include "ui/front/register_frontmenu_types.h"
#include "ui/play/register_playmenu_types.h"

namespace gm {

void RegisterGameTypes(TypeRegistry& types) {
  types.Register<CGameManager>();
  types.Register<SoundEffectsHelper>();
  RegisterRigTypes(types);
  RegisterSealifeTypes(types);
  RegisterLevelsTypes(types);
  RegisterPlayMenuTypes(types);
  RegisterFrontMenuTypes(types);
  RegisterDemoTypes(types);
}

}  // namespace gm
