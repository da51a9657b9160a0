#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class Text;

// On a level's end panel, what landed after the level ended ("+$25"): it waits there and is
// credited when the player leaves through the panel. Empty while nothing did.
class LateCatchText : public Component {
 public:
  static constexpr std::string_view kTypeName = "LateCatchText";
  static void Describe(TypeBuilder<LateCatchText>& t);

  GameObject* gamePlay = nullptr;

  void Start() override;
  void LateUpdate() override;

 private:
  Text* text_ = nullptr;
  std::int32_t shown_ = 0;
};

}  // namespace gm
