#include "levels/register_levels_types.h"

#include "engine/type_builder.h"

namespace gm {

void RegisterLevelsTypes(TypeRegistry& /*types*/) {}

}  // namespace gm
