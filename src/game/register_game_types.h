#pragma once

namespace gm {

class TypeRegistry;

// Every behaviour component of the game, so that scene data can name them.
void RegisterGameTypes(TypeRegistry& types);

}  // namespace gm
