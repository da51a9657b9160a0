/*
 * Adds the seven rig component types, from the hook and line scripts to the camera, to the
 * registry it is given.
 */
#include "rig/register_rig_types.h"

#include "engine/type_builder.h"
#include "rig/CameraFollow.h"
#include "rig/DayCauScript.h"
#include "rig/GroupFish.h"
#include "rig/GroupLuoiCauScript.h"
#include "rig/LuoiCauScript.h"
#include "rig/NguoiCauScript.h"
#include "rig/ThuyenScript.h"

namespace gm {

// The registry belongs to the caller; nothing is kept after the call.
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
