#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class SeaSwell;
class SpriteRenderer;

// Rides the swell: the picture rises and falls with the wave under `anchor` (the boat, so that
// everything aboard moves as one). Only the picture moves, unless `moveObject` is set for an
// object without a picture whose place others draw from (the rod tip the line hangs from; it
// moves straight up and down, so the line keeps its direction).
class BoatRide : public Component {
 public:
  static constexpr std::string_view kTypeName = "BoatRide";
  static void Describe(TypeBuilder<BoatRide>& t);

  SeaSwell* swell = nullptr;
  GameObject* anchor = nullptr;  // where the swell is read; this object when not set
  float lift = 1;                // share of the swell's height
  bool moveObject = false;

  void Start() override;
  void LateUpdate() override;

 private:
  SpriteRenderer* picture_ = nullptr;
  float restY_ = 0;
};

}  // namespace gm
