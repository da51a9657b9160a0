#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// The boat. Its flag tells the catchables whether a flight into the basket is under way;
// they read and write it directly.
class ThuyenScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "ThuyenScript";
  static void Describe(TypeBuilder<ThuyenScript>& t);

  bool ableMove = true;
};

}  // namespace gm
