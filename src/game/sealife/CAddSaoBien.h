#pragma once

#include <cstdint>
#include <string_view>

#include "engine/data/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/time/routine.h"

namespace gm {

// Lets starfish into the sea once the level lets it loose: one every `timeAddSaoBien` seconds
// of sea time, at a random place in its box, the first after one interval. Starfish come with
// the sea floor, from level `firstLevel` on, and each is worth what the level gives for it.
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
  // The first level whose sea has starfish.
  std::int32_t firstLevel = 1;
  // What each starfish it lets in is worth (0 leaves the template's worth).
  std::int32_t score = 0;

  void Start() override;

  // Spawning has started in `level`: from `firstLevel` on, starfish worth `worth` come in.
  void Begin(int level, std::int32_t worth);
  void addSaoBien();
  Routine DoAddSaoBien();
};

}  // namespace gm
