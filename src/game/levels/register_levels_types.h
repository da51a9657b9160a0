/*
 * Declares the single call that registers the level component types.
 */
#pragma once

namespace gm {

class TypeRegistry;

void RegisterLevelsTypes(TypeRegistry& types);

}  // namespace gm
