/*
 * Adds the nine level component types to the registry it is given, among them one for each of the
 * levels from CAddFishLevel1 to CAddFishLevel5.
 */
#include "levels/register_levels_types.h"

#include "engine/type_builder.h"
#include "levels/BackGroundScript.h"
#include "levels/CAddFishLevel1.h"
#include "levels/CAddFishLevel2.h"
#include "levels/CAddFishLevel3.h"
#include "levels/CAddFishLevel4.h"
#include "levels/CAddFishLevel5.h"
#include "levels/CAddFishScript.h"
#include "levels/FishsHelp.h"
#include "levels/GamePlayScript.h"

namespace gm {

// A further level type needs its header included above as well as a line here.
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
