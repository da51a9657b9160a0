#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class SpriteRenderer;

// A short-lived effect picture that grows and fades over `lifetime` seconds of game time. Its
// maker destroys it; the effect only animates.
class BurstEffect : public Component {
 public:
  static constexpr std::string_view kTypeName = "BurstEffect";
  static void Describe(TypeBuilder<BurstEffect>& t);

  float lifetime = 1;
  float startScale = 1;
  float endScale = 1;
  // Opacity at the start; it falls to 0 by the end.
  float startAlpha = 1;
  // Degrees per second of spin.
  float spin = 0;

  void Start() override;
  void Update() override;

 private:
  SpriteRenderer* picture_ = nullptr;
  float age_ = 0;

  void Show();
};

}  // namespace gm
