#include "game/levels/register_levels_types.h"

#include "engine/scene/type_builder.h"
#include "game/levels/BackGroundScript.h"
#include "game/levels/CAddFishLevel1.h"
#include "game/levels/CAddFishLevel2.h"
#include "game/levels/CAddFishLevel3.h"
#include "game/levels/CAddFishLevel4.h"
#include "game/levels/CAddFishLevel5.h"
#include "game/levels/CAddFishScript.h"
#include "game/levels/FishsHelp.h"
#include "game/levels/GamePlayScript.h"

namespace gm {

void RegisterLevelsTypes(TypeRegistry& types) {
  types.Register<GamePlayScript>();
  types.Register<CAddFishScript>();
  types.Register<BackGroundScript>();
  types.Register<FishsHelp>();
  types.Register<CAddFishLevel1>();
  types.Register<CAddFishLevel2>();
  types.Register<CAddFishLevel3>();
  types.Register<CAddFishLevel4>();
  types.Register<CAddFishLevel5>();
}

}  // namespace gm
