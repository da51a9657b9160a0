#include "sealife/register_sealife_types.h"

#include "engine/type_builder.h"
#include "sealife/CFishScript.h"

namespace gm {

void RegisterSealifeTypes(TypeRegistry& types) { types.Register<CFishScript>(); }

}  // namespace gm
