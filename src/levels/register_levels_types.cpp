#include "levels/register_levels_types.h"

#include "engine/type_builder.h"
#include "levels/BackGroundScript.h"
#include "levels/CAddFishScript.h"
#include "levels/FishsHelp.h"
#include "levels/GamePlayScript.h"

namespace gm {

void RegisterLevelsTypes(TypeRegistry& types) {
  types.Register<GamePlayScript>();
  types.Register<CAddFishScript>();
  types.Register<BackGroundScript>();
  types.Register<FishsHelp>();
}

}  // namespace gm
