/*
 * Declares the one call that registers the rig's component types.
 */
#pragma once

namespace gm {

class TypeRegistry;

void RegisterRigTypes(TypeRegistry& types);

}  // namespace gm
