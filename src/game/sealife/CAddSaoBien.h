#pragma once

#include <string_view>

#include "engine/data/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/time/routine.h"

namespace gm {

// Lets starfish into the sea: one every `timeAddSaoBien` seconds of game time, at a random
// place in its box, from the moment its object starts (the first after one interval, so a
// sea still frozen behind the start panel gets none).
class CAddSaoBien : public Component {
 public:
  static constexpr std::string_view kTypeName = "CAddSaoBien";
  static void Describe(TypeBuilder<CAddSaoBien>& t);

  TemplateRef saoBienPrefab;
  float timeAddSaoBien = 0;
  // Where a starfish starts: x and depth drawn in these ranges.
  float minX = 0;
  float maxX = 0;
  float minY = 0;
  float maxY = 0;

  void Start() override;

  void addSaoBien();
  Routine DoAddSaoBien();
};

}  // namespace gm
