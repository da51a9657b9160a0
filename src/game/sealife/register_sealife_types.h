/*
 * Declares the call that adds the sea-life component types to a registry.
 */
#pragma once

namespace gm {

class TypeRegistry;

void RegisterSealifeTypes(TypeRegistry& types);

}  // namespace gm
