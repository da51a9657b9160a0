#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/rig/TypeAction.h"

namespace gm {

class LineRenderer;

// The fishing line: drawn from the rod tip to the active hook, and holder of the rig action
// that every part of a cast reads.
class DayCauScript : public Component, private WorldObserver {
 public:
  static constexpr std::string_view kTypeName = "DayCauScript";
  static void Describe(TypeBuilder<DayCauScript>& t);

  TypeAction typeAction = TypeAction::Nghi;
  GameObject* luoiCau = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void FindLuoiCau();

 private:
  LineRenderer* line_ = nullptr;

  void OnDestroying(GameObject& object) override;
};

}  // namespace gm
