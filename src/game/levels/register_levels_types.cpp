/*
 * Makes the level components known to the type registry, one `Register` call per class. The shared
 * scripts go in first, followed by the spawn scripts of levels 1 to 25. Each class is named as a
 * template argument, which is why its header has to be included above.
 */
#include "game/levels/register_levels_types.h"

#include "engine/scene/type_builder.h"
#include "game/levels/BackGroundScript.h"
#include "game/levels/CAddFishLevel1.h"
#include "game/levels/CAddFishLevel10.h"
#include "game/levels/CAddFishLevel11.h"
#include "game/levels/CAddFishLevel12.h"
#include "game/levels/CAddFishLevel13.h"
#include "game/levels/CAddFishLevel14.h"
#include "game/levels/CAddFishLevel15.h"
#include "game/levels/CAddFishLevel16.h"
#include "game/levels/CAddFishLevel17.h"
#include "game/levels/CAddFishLevel18.h"
#include "game/levels/CAddFishLevel19.h"
#include "game/levels/CAddFishLevel2.h"
#include "game/levels/CAddFishLevel20.h"
#include "game/levels/CAddFishLevel21.h"
#include "game/levels/CAddFishLevel22.h"
#include "game/levels/CAddFishLevel23.h"
#include "game/levels/CAddFishLevel24.h"
#include "game/levels/CAddFishLevel25.h"
#include "game/levels/CAddFishLevel3.h"
#include "game/levels/CAddFishLevel4.h"
#include "game/levels/CAddFishLevel5.h"
#include "game/levels/CAddFishLevel6.h"
#include "game/levels/CAddFishLevel7.h"
#include "game/levels/CAddFishLevel8.h"
#include "game/levels/CAddFishLevel9.h"
#include "game/levels/CAddFishScript.h"
#include "game/levels/FishsHelp.h"
#include "game/levels/GamePlayScript.h"

namespace gm {

// The list is kept by hand. A new level needs both its include and its line here; a class whose
// line is forgotten still compiles, since nothing compares the includes with the calls.
void RegisterLevelsTypes(TypeRegistry& types) {
  types.Register<GamePlayScript>();
  types.Register<CAddFishScript>();
  types.Register<BackGroundScript>();
  types.Register<FishsHelp>();
  // The calls run in level order, while the includes are sorted as text, so level 10 stands before
  // level 2 there. Look for a missing level in this list, where a gap in the numbers shows.
  types.Register<CAddFishLevel1>();
  types.Register<CAddFishLevel2>();
  types.Register<CAddFishLevel3>();
  types.Register<CAddFishLevel4>();
  types.Register<CAddFishLevel5>();
  types.Register<CAddFishLevel6>();
  types.Register<CAddFishLevel7>();
  types.Register<CAddFishLevel8>();
  types.Register<CAddFishLevel9>();
  types.Register<CAddFishLevel10>();
  types.Register<CAddFishLevel11>();
  types.Register<CAddFishLevel12>();
  types.Register<CAddFishLevel13>();
  types.Register<CAddFishLevel14>();
  types.Register<CAddFishLevel15>();
  types.Register<CAddFishLevel16>();
  types.Register<CAddFishLevel17>();
  types.Register<CAddFishLevel18>();
  types.Register<CAddFishLevel19>();
  types.Register<CAddFishLevel20>();
  types.Register<CAddFishLevel21>();
  types.Register<CAddFishLevel22>();
  types.Register<CAddFishLevel23>();
  types.Register<CAddFishLevel24>();
  types.Register<CAddFishLevel25>();
}

}  // namespace gm
