#include "ui/play/register_playmenu_types.h"

#include "engine/type_builder.h"

namespace gm {

void RegisterPlayMenuTypes(TypeRegistry& /*types*/) {}

}  // namespace gm
