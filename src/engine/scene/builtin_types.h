#pragma once

namespace gm {

class TypeRegistry;

// The engine's own component types: UI pieces, audio source, and (as they come) drawing and
// physics.
void RegisterBuiltinTypes(TypeRegistry& types);

}  // namespace gm
