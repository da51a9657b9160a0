#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class GameObject;

// Level setup: wakes the spawner of the saved level (element i is level i + 1). The spawners
// are inactive in the scene, so a level number outside the list wakes none.
class CAddFishScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "CAddFishScript";
  static void Describe(TypeBuilder<CAddFishScript>& t);

  std::vector<GameObject*> levels;

  void Start() override;
};

}  // namespace gm
