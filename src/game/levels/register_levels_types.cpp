/*
 * Registers the level scripts with the type registry: four plain classes, then one CAddFishLevel
 * instantiation for each number from 1 to kLevelCount.
 */
#include "game/levels/register_levels_types.h"

#include <utility>

#include "engine/scene/type_builder.h"
#include "game/levels/BackGroundScript.h"
#include "game/levels/CAddFishLevel.h"
#include "game/levels/CAddFishScript.h"
#include "game/levels/FishsHelp.h"
#include "game/levels/GamePlayScript.h"

namespace gm {

namespace {
// The indices start at 0 and the template argument at 1: a sequence of 0, 1, 2 registers
// CAddFishLevel<1>, <2> and <3>.
template <std::size_t... I>
void RegisterSpawnScripts(TypeRegistry& types, std::index_sequence<I...>) {
  (types.Register<CAddFishLevel<static_cast<int>(I) + 1>>(), ...);
}
}  // namespace

void RegisterLevelsTypes(TypeRegistry& types) {
  types.Register<GamePlayScript>();
  types.Register<CAddFishScript>();
  types.Register<BackGroundScript>();
  types.Register<FishsHelp>();
  RegisterSpawnScripts(types, std::make_index_sequence<kLevelCount>{});
}

}  // namespace gm
