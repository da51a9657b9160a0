#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// A strip of waves that rolls sideways for ever. Its picture repeats every `period` world
// units with a crest at the picture's centre; what floats on it reads the height under it.
// It keeps rolling while the game is paused: the sea does not stop for a menu.
class SeaSwell : public Component {
 public:
  static constexpr std::string_view kTypeName = "SeaSwell";
  static void Describe(TypeBuilder<SeaSwell>& t);

  float period = 3;        // world units from crest to crest
  float speed = 0.6f;      // world units per second, positive to the right
  float amplitude = 0.1f;  // how far a floating thing rises on a crest

  void Start() override;
  void Update() override;
  // Height of the swell at world x, -amplitude..amplitude, a crest where it is highest.
  float HeightAt(float x) const;

 private:
  float baseX_ = 0;
  float shift_ = 0;  // of the picture from its place, in [-period/2, period/2)
};

}  // namespace gm
