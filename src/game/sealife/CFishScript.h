#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/sealife/BasketFlight.h"
#include "game/sealife/EnumFishAction.h"

namespace gm {

class DayCauScript;
class GameObject;
class Rigidbody2D;

// Every fish, ordinary, golden or big. It swims from one side bound of its box to the other,
// hangs under the hook once taken, and flies into the basket when the rig is idle again.
// Fish are never destroyed: after the flight an ordinary fish starts over where it first
// started, a big fish swims on from where it landed.
class CFishScript : public Component, public BasketFlight {
 public:
  static constexpr std::string_view kTypeName = "CFishScript";
  static void Describe(TypeBuilder<CFishScript>& t);

  // Swim box: side bounds and the band the heights are picked from.
  float maxX = 0;
  float minX = 0;
  float maxY = 0;
  float minY = 0;
  std::int32_t score = 0;
  float reduceSpeed = 0;
  // Set by the spawn script before the fish starts.
  float speedMin = 0;
  float speedChange = 0;
  float speed = 0;
  bool isBigFish = false;

  EnumFishAction fishAction = EnumFishAction::Boi;
  Vec3 target{0, 0, 0};
  Vec2 desired_velocity{0, 0};
  Vec2 velocity{0, 0};
  Vec3 scaleOld{1, 1, 1};
  Vec3 positionOld{0, 0, 0};
  GameObject* parent = nullptr;
  GameObject* luoiCau = nullptr;
  DayCauScript* dayCauScript = nullptr;
  Rigidbody2D* rig2d = nullptr;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(GameObject& other) override;

  void GetLuoiCau();
  void begin();
  void Reset();
  void moveFllowTarget(GameObject* hook);
  void checkQuayDau();
  void move();
  void setUpStartMoveGio();
  void moveGioCa();

 private:
  // A new leg: new speed, a random height at `boundX`, heading from where the fish is now.
  void HeadFor(float boundX);
  void Turn(float nudgeX, float boundX);
  void Arrive();
};

}  // namespace gm
