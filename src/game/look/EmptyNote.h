#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// A note that stands in for a list while the list shows nothing ("No fish to unlock here"),
// hidden as soon as any of the items shows, so that the two never lie on each other.
class EmptyNote : public Component {
 public:
  static constexpr std::string_view kTypeName = "EmptyNote";
  static void Describe(TypeBuilder<EmptyNote>& t);

  GameObject* note = nullptr;
  std::vector<GameObject*> items;

  void LateUpdate() override;
};

}  // namespace gm
