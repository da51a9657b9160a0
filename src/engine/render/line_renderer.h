#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// A line through world points (the fishing line: two points), drawn `width` world units
// thick. Sorted with the sprites by its first point's z.
class LineRenderer : public Component {
 public:
  static constexpr std::string_view kTypeName = "LineRenderer";
  static void Describe(TypeBuilder<LineRenderer>& t);

  std::vector<Vec3> positions{Vec3(0), Vec3(0)};
  float width = 0.08f;
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;

  // Throws std::out_of_range for an index outside positions.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
};

}  // namespace gm
