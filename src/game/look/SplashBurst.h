#pragma once

#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class SpriteRenderer;
struct Sprite;

// One splash: its children named "Ring" spread flat on the water, the others are drops thrown
// up in a fan that fall back. Hidden between splashes; played again and again.
class SplashBurst : public Component {
 public:
  static constexpr std::string_view kTypeName = "SplashBurst";
  static void Describe(TypeBuilder<SplashBurst>& t);

  float seconds = 0.7f;
  float throwSpeed = 6.5f;  // world units per second of a drop, at strength 1
  float gravity = 20;
  float fanDegrees = 55;  // drops fly up to this far either side of straight up

  void Start() override;
  void LateUpdate() override;
  // At a point on the surface; a bigger strength throws the drops higher and wider.
  void Play(Vec2 at, float strength);
  bool playing() const { return playing_; }
  float age() const { return age_; }

 private:
  struct Part {
    SpriteRenderer* picture;
    const Sprite* sprite;
    Vec2 velocity;
    bool ring;
  };
  std::vector<Part> parts_;
  bool playing_ = false;
  float age_ = 0;
  float strength_ = 1;

  void Show(bool shown);
  void Pose();
};

}  // namespace gm
