#pragma once

namespace gm {

class TypeRegistry;

// The settings and questions over the screens: popups, volumes, starting over, quitting.
void RegisterSettingsTypes(TypeRegistry& types);

}  // namespace gm
