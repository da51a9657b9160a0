#pragma once

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class LineRenderer;
class Text;

// The demo's hook: follows the first finger (unless that finger came down on the UI), hangs
// on a line from the rod tip, and counts the fish it touches.
class DemoHook : public Component {
 public:
  static constexpr std::string_view kTypeName = "DemoHook";
  static void Describe(TypeBuilder<DemoHook>& t);

  LineRenderer* line = nullptr;
  GameObject* rodTip = nullptr;
  Text* counter = nullptr;
  float follow = 10;  // how quickly it closes on the finger, per second
  float minY = -20;
  float maxY = -0.5f;
  float minX = -8.5f;
  float maxX = 8.5f;

  void Update() override;
  void LateUpdate() override;
  void Caught();
  int caught() const { return caught_; }

 private:
  bool dragging_ = false;
  Vec3 target_{0, 0, 0};
  bool hasTarget_ = false;
  int caught_ = 0;
};

}  // namespace gm
