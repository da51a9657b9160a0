#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class GameObject;

// Shows the sea picture of the saved level: the first for levels up to 9, the second after.
class BackGroundScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "BackGroundScript";
  static void Describe(TypeBuilder<BackGroundScript>& t);

  std::vector<GameObject*> bgs;

  void Start() override;
  void showBg();
};

}  // namespace gm
