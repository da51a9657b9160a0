/*
 * Adds the play menu's single component type, CMenuPlayScript, to the given registry.
 */
#include "ui/play/register_playmenu_types.h"

#include "engine/type_builder.h"
#include "ui/play/CMenuPlayScript.h"

namespace gm {

void RegisterPlayMenuTypes(TypeRegistry& types) { types.Register<CMenuPlayScript>(); }

}  // namespace gm
