#include "ui/front/register_frontmenu_types.h"

#include "engine/type_builder.h"

namespace gm {

void RegisterFrontMenuTypes(TypeRegistry& /*types*/) {}

}  // namespace gm
