#include "sealife/register_sealife_types.h"

#include "engine/type_builder.h"

namespace gm {

void RegisterSealifeTypes(TypeRegistry& /*types*/) {}

}  // namespace gm
