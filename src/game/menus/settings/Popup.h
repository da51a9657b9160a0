#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class GameObject;

// A panel shown over its screen and closed again, with the button sound: settings, a question
// to confirm. What else opening or closing does (holding the main menu's start of play) is
// bound beside it in the scene.
class Popup : public Component {
 public:
  static constexpr std::string_view kTypeName = "Popup";
  static void Describe(TypeBuilder<Popup>& t) {
    t.field("panel", &Popup::panel).method("Open", &Popup::Open).method("Close", &Popup::Close);
  }

  GameObject* panel = nullptr;

  void Open();
  void Close();
};

}  // namespace gm
