/*
 * Declares the one entry point for registering the look components.
 */
#pragma once

namespace gm {

class TypeRegistry;

void RegisterLookTypes(TypeRegistry& types);

}  // namespace gm
