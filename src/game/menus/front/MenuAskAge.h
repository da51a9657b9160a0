#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// The age question of the first scene: asked until it has been answered once; each answer
// button names the scene it leads to.
class MenuAskAge : public Component {
 public:
  static constexpr std::string_view kTypeName = "MenuAskAge";
  static void Describe(TypeBuilder<MenuAskAge>& t) {
    t.method("OpenScene", &MenuAskAge::OpenScene);
  }

  void Start() override;
  void OpenScene(std::string name);
};

}  // namespace gm
