#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class BubbleField;
class SplashBurst;

// Watches the hook cross the water line: a splash and a puff of bubbles where it goes in, a
// bigger splash the more fish it brings out.
class SplashWatch : public Component {
 public:
  static constexpr std::string_view kTypeName = "SplashWatch";
  static void Describe(TypeBuilder<SplashWatch>& t);

  float surfaceY = -0.15f;
  BubbleField* bubbles = nullptr;
  std::vector<SplashBurst*> splashes;
  int bubblesIn = 7;
  float strengthPerFish = 0.1f;

  void LateUpdate() override;

 private:
  float lastY_ = 0;
  bool seen_ = false;

  void Splash(float x, float strength);
};

}  // namespace gm
