#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// The fisherman: bleeds while a big fish's head or the duck's head touches him; the duck's
// bite also costs the level its score.
class NguoiCauScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "NguoiCauScript";
  static void Describe(TypeBuilder<NguoiCauScript>& t);

  GameObject* blood = nullptr;

  void OnTriggerEnter2D(GameObject& other) override;
  void OnTriggerExit2D(GameObject& other) override;
};

}  // namespace gm
