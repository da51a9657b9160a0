#pragma once

#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class SpriteRenderer;

// Shafts of sunlight under the surface: each child picture brightens and fades on its own slow
// beat and sways a little sideways.
class LightRays : public Component {
 public:
  static constexpr std::string_view kTypeName = "LightRays";
  static void Describe(TypeBuilder<LightRays>& t);

  float beatSeconds = 5;  // one brighten-and-fade of a ray
  float dimmest = 0.35f;  // share of its own alpha at the faintest
  float sway = 0.4f;      // world units to either side

  void Start() override;
  void LateUpdate() override;

 private:
  struct Ray {
    SpriteRenderer* picture;
    float alpha;
  };
  std::vector<Ray> rays_;
  double clock_ = 0;
};

}  // namespace gm
