/*
 * Declares the call that registers the play menu's component types.
 */
#pragma once

namespace gm {

class TypeRegistry;

void RegisterPlayMenuTypes(TypeRegistry& types);

}  // namespace gm
