#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace gm {

// Keeps the main camera at the hook's height, never above a ceiling.
class CameraFollow : public Component, private WorldObserver {
 public:
  static constexpr std::string_view kTypeName = "CameraFollow";
  static void Describe(TypeBuilder<CameraFollow>& t);

  GameObject* target = nullptr;
  float maxY = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void FindTarget();

 private:
  void OnDestroying(GameObject& object) override;
};

}  // namespace gm
