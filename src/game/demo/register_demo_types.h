#pragma once

namespace gm {

class TypeRegistry;

// The demo scene's own components.
void RegisterDemoTypes(TypeRegistry& types);

}  // namespace gm
