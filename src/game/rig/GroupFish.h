#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace gm {

// Shows a group of scene-placed fish only while the hook is within the group's depth band,
// so that far-away fish cost nothing.
class GroupFish : public Component, private WorldObserver {
 public:
  static constexpr std::string_view kTypeName = "GroupFish";
  static void Describe(TypeBuilder<GroupFish>& t);

  GameObject* luoiCau = nullptr;
  GameObject* fishs = nullptr;
  float minY = 0;
  float maxY = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  Routine MyUpdate();

 private:
  void OnDestroying(GameObject& object) override;
};

}  // namespace gm
