#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// Of the hook objects, one per hook type, leaves only the chosen type's hook active: the saved
// choice when the player owns that hook, else the starting hook. Runs its start before
// everything that looks the hook up.
class GroupLuoiCauScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "GroupLuoiCauScript";
  static void Describe(TypeBuilder<GroupLuoiCauScript>& t);

  std::vector<GameObject*> luoiCaus;

  void Start() override;
  void setAbleLuoiCau();
};

}  // namespace gm
