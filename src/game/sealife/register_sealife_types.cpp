#include "game/sealife/register_sealife_types.h"

#include "engine/scene/type_builder.h"
#include "game/sealife/CFishScript.h"
#include "game/sealife/VitTroiScript.h"

namespace gm {

void RegisterSealifeTypes(TypeRegistry& types) {
  types.Register<CFishScript>();
  types.Register<VitTroiScript>();
}

}  // namespace gm
