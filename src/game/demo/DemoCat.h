#pragma once

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class Animator;

// The boat's cat: Feed shows it eating for `eatSeconds` through its Animator's "Eat".
class DemoCat : public Component {
 public:
  static constexpr std::string_view kTypeName = "DemoCat";
  static void Describe(TypeBuilder<DemoCat>& t);

  float eatSeconds = 1.2f;

  void Feed();
  void StopEating();
};

}  // namespace gm
