/*
 * Adds CFishScript and VitTroiScript to the registry it is given, one call each.
 */
#include "sealife/register_sealife_types.h"

#include "engine/type_builder.h"
#include "sealife/CFishScript.h"
#include "sealife/VitTroiScript.h"

namespace gm {

void RegisterSealifeTypes(TypeRegistry& types) {
  types.Register<CFishScript>();
  types.Register<VitTroiScript>();
}

}  // namespace gm
