/*
 * Declares the single call that registers the front menu's component types.
 */
#pragma once

namespace gm {

class TypeRegistry;

void RegisterFrontMenuTypes(TypeRegistry& types);

}  // namespace gm
