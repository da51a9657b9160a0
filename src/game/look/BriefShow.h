#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// Something shown for a moment, a cheer for a new fish or hook: once shown it goes by itself
// after `seconds` of real time.
class BriefShow : public Component {
 public:
  static constexpr std::string_view kTypeName = "BriefShow";
  static void Describe(TypeBuilder<BriefShow>& t);

  float seconds = 1.6f;

  void OnEnable() override { age_ = 0; }
  void Update() override;

 private:
  float age_ = 0;
};

}  // namespace gm
