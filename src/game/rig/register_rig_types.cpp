/*
 * Gathers the rig's component types into one call on the type registry. A component class added to
 * the rig needs its own line in RegisterRigTypes to be registered with the others.
 */
#include "game/rig/register_rig_types.h"

#include "engine/scene/type_builder.h"
#include "game/rig/CameraFollow.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/GroupFish.h"
#include "game/rig/GroupLuoiCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "game/rig/NguoiCauScript.h"
#include "game/rig/ThuyenScript.h"

namespace gm {

void RegisterRigTypes(TypeRegistry& types) {
  types.Register<GroupLuoiCauScript>();
  types.Register<LuoiCauScript>();
  types.Register<DayCauScript>();
  types.Register<NguoiCauScript>();
  types.Register<ThuyenScript>();
  types.Register<CameraFollow>();
  types.Register<GroupFish>();
}

}  // namespace gm
