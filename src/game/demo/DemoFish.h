#pragma once

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class Rigidbody2D;

// A demo fish: swims between minX and maxX on its body's velocity and turns round with a half
// turn about y (the picture narrows, then shows mirrored). Touching the hook turns it back.
class DemoFish : public Component {
 public:
  static constexpr std::string_view kTypeName = "DemoFish";
  static void Describe(TypeBuilder<DemoFish>& t);

  float speed = 2;
  float minX = -8;
  float maxX = 8;
  float turnDegreesPerSecond = 360;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter2D(GameObject& other) override;

 private:
  Rigidbody2D* body_ = nullptr;
  float facing_ = 1;  // +1 swims right
  float yaw_ = 0;

  void Face(float direction);
};

}  // namespace gm
