#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/menus/front/CMenuBeginScript.h"

namespace gm {

// "Start over", once confirmed: every saved key goes (the main menu's ClickClear, when the
// scene has the menu) except the player's settings (the language and the sound), and the game
// begins again at its first scene, as on a first start.
class StartOver : public Component {
 public:
  static constexpr std::string_view kTypeName = "StartOver";
  static void Describe(TypeBuilder<StartOver>& t) {
    t.field("menu", &StartOver::menu)
        .field("firstScene", &StartOver::firstScene)
        .method("Confirm", &StartOver::Confirm);
  }

  CMenuBeginScript* menu = nullptr;
  std::string firstScene = "AskAge";

  void Confirm();
};

}  // namespace gm
