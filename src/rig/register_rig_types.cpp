#include "rig/register_rig_types.h"

#include "engine/type_builder.h"

namespace gm {

void RegisterRigTypes(TypeRegistry& /*types*/) {}

}  // namespace gm
