/*
 * Registers the line's fields and point accessors with the type builder, and gives bounds-checked
 * access to the points in the positions vector.
 */
#include "engine/render/line_renderer.h"

#include <fmt/format.h>

#include <stdexcept>

namespace gm {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
  t.field("positions", &LineRenderer::positions)
      .field("width", &LineRenderer::width)
      .field("color", &LineRenderer::color)
      .field("sortingOrder", &LineRenderer::sortingOrder)
      .method("SetPosition", &LineRenderer::SetPosition)
      .method("GetPosition", &LineRenderer::GetPosition);
}

namespace {
// The sign is tested before the cast because a negative int would become a huge size_t. With two
// points, 0 and 1 pass while -1 and 2 throw.
std::size_t Checked(int index, std::size_t count) {
  if (index < 0 || static_cast<std::size_t>(index) >= count) {
    throw std::out_of_range(fmt::format("line point {} of {}", index, count));
  }
  return static_cast<std::size_t>(index);
}
}  // namespace

void LineRenderer::SetPosition(int index, Vec3 position) {
  positions[Checked(index, positions.size())] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return positions[Checked(index, positions.size())];
}

}  // namespace gm
