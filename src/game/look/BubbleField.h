#pragma once

#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/look/LookRandom.h"

namespace gm {

class SpriteRenderer;
struct Sprite;

// Bubbles that rise, wobbling, and burst at the surface: now and then from below the view, in a
// trail behind the hook while it moves under water, and in a handful where something breaks
// the surface. Its children are the bubbles, used again and again: nothing is made while the
// game runs.
class BubbleField : public Component {
 public:
  static constexpr std::string_view kTypeName = "BubbleField";
  static void Describe(TypeBuilder<BubbleField>& t);

  float rise = 2.2f;          // world units per second
  float wobble = 0.12f;       // world units to either side
  float ambientEvery = 0.4f;  // seconds between bubbles from below the view
  float trailEvery = 0.09f;   // seconds between bubbles behind a moving hook
  float surfaceY = -0.3f;     // where bubbles burst

  void Start() override;
  void LateUpdate() override;
  void Burst(Vec2 at, int count);
  int liveBubbles() const;

 private:
  struct Bubble {
    SpriteRenderer* picture = nullptr;
    const Sprite* sprite = nullptr;
    Vec2 at{0, 0};
    float speed = 0;
    float phase = 0;
    bool live = false;
  };

  std::vector<Bubble> bubbles_;
  LookRandom random_;
  double clock_ = 0;
  float ambientWait_ = 0;
  float trailWait_ = 0;
  Vec2 lastHook_{0, 0};
  bool hookSeen_ = false;

  void Spawn(Vec2 at);
  void Place(Bubble& bubble) const;
  void Hide(Bubble& bubble);
  void Trail();
};

}  // namespace gm
