#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// A level spawner's shared state: which fish kinds (1-based) are open or still locked in this
// play of the level, and the flag that starts spawning. The lists come from the scene and are
// never saved, so an unlock lasts one play.
class FishsHelp : public Component {
 public:
  static constexpr std::string_view kTypeName = "FishsHelp";
  static void Describe(TypeBuilder<FishsHelp>& t);

  std::vector<std::int32_t> arrayFishAbles;
  std::vector<std::int32_t> arrayFishNotAbles;
  bool isStartAddFish = false;

  void Start() override;
};

}  // namespace gm
