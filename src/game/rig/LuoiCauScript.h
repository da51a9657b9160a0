#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class CFishScript;
class CMenuPlayScript;
class DayCauScript;
class Rigidbody2D;

// The hook: runs a cast from the drop through the pull to the release of the catch.
class LuoiCauScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "LuoiCauScript";
  static void Describe(TypeBuilder<LuoiCauScript>& t);

  // Fish on the hook in the current cast, one count for every hook object.
  static std::int32_t numberFishNow;

  float speed = 0;
  float speedMin = 0;
  float speedBegin = 0;
  Vec3 velocity{0, 0, 0};
  float maxY = 0;
  GameObject* target = nullptr;
  std::int32_t type = 0;
  bool isUpSpeed = false;
  float timeUpSpeed = 0;
  DayCauScript* dayCauScript = nullptr;
  CMenuPlayScript* menuPlayScript = nullptr;
  std::vector<GameObject*> listFishCanCau;
  std::int32_t lengthHock = 0;
  GameObject* cat = nullptr;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(GameObject& other) override;

  void BeginFishing();
  void KeoCau();
  // Brings the rig back to rest at once with whatever it holds, as if the cast had just been
  // pulled in: the level is over and nothing moves the hook any more.
  void ReelIn();
  bool CheckNumberFishFull();
  static std::string GetStringNumberFish();
  void ShowPreWin();
  Routine TimeUpSpeed();
  Routine MoveOutListFish();

 private:
  Vec3 prePosition{0, 0, 0};
  Rigidbody2D* rig2D = nullptr;
  std::int32_t maxFishInHock = 10;

  void CheckFinishKeoCau();
  void FinishKeoCau();
  // Steering by a finger that moves, or else by keys or a controller held.
  void Steer();
  // Where steering leads the hook's x; nothing without a camera.
  std::optional<float> SteerTarget() const;
  void Catch(GameObject& other, CFishScript& fish);
  void SetCatEat(bool eat);
};

}  // namespace gm
