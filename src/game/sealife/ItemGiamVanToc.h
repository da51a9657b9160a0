#pragma once

#include <string_view>

#include "engine/data/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// The slow-down pickup: drifts across the sea and is never carried. The moment the hook
// touches it, every fish on screen slows to a fraction of its speed until it next picks a
// speed, and the pickup bursts. Touched by a dropping hook it turns the hook back up.
class ItemGiamVanToc : public Component {
 public:
  static constexpr std::string_view kTypeName = "ItemGiamVanToc";
  static void Describe(TypeBuilder<ItemGiamVanToc>& t);

  static constexpr float kSlowFactor = 0.15f;

  // Travel along its own x axis, world units per second.
  float speed = 0;
  // World x beyond which it is gone.
  float maxX = 0;
  // The burst shown where it was touched.
  TemplateRef praticlePrefab;

  void Update() override;
  void OnTriggerEnter2D(GameObject& other) override;

  void giamTocDoCaTrongPhamViNhinThay();
};

}  // namespace gm
