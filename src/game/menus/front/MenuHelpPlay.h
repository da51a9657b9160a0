#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// Marks the help screen; what it shows is scene content, so it has nothing to do.
class MenuHelpPlay : public Component {
 public:
  static constexpr std::string_view kTypeName = "MenuHelpPlay";
  static void Describe(TypeBuilder<MenuHelpPlay>&) {}
};

}  // namespace gm
