#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class GamePlayScript;
class SpriteRenderer;

// The basket hops when a catch lands in it (the level's tally rises) and shudders when a big
// fish costs points. Only its picture moves.
class BasketHop : public Component {
 public:
  static constexpr std::string_view kTypeName = "BasketHop";
  static void Describe(TypeBuilder<BasketHop>& t);

  GameObject* gamePlay = nullptr;
  float height = 0.35f;  // world units
  float seconds = 0.3f;
  float squash = 0.12f;  // wider and lower as it lands

  void Start() override;
  void LateUpdate() override;
  bool hopping() const { return age_ < seconds; }

 private:
  SpriteRenderer* picture_ = nullptr;
  GamePlayScript* play_ = nullptr;
  int last_ = 0;
  float age_ = 1e9f;
  bool shudder_ = false;
};

}  // namespace gm
