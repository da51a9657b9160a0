#pragma once

#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/look/LookRandom.h"

namespace gm {

class Image;
class RectTransform;

// How a level-end banner arrives. A won level: the banner pops in with a wobble and the
// pieces under `confetti` burst from it and flutter down. A lost level: the banner sinks in
// gently from above and sways, without any burst. Runs each time the banner is shown.
class Celebration : public Component {
 public:
  static constexpr std::string_view kTypeName = "Celebration";
  static void Describe(TypeBuilder<Celebration>& t);

  bool won = true;
  GameObject* confetti = nullptr;  // its children are the pieces
  float seconds = 2.6f;            // of the burst
  float popSeconds = 0.45f;
  float sinkFrom = 260;  // canvas units above its place, where a lost banner starts
  float sinkSeconds = 0.9f;
  float swayDegrees = 3;
  float throwSpeed = 700;  // canvas units per second
  float gravity = 900;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  float age() const { return age_; }

 private:
  struct Piece {
    GameObject* object;
    RectTransform* rect;
    Image* image;
    Vec2 velocity;
    float spin;
    float angle;
  };
  RectTransform* rect_ = nullptr;
  Vec2 rest_{0, 0};
  bool haveRest_ = false;
  std::vector<Piece> pieces_;
  float age_ = 0;
  LookRandom random_{0xC0FFEEu};

  void Collect();
  void Throw();
  void Pose(float dt);
};

}  // namespace gm
