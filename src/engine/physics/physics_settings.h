#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/type_info.h"
#include "engine/scene/world.h"

namespace gm {

// Box2D filter bits of one collision layer.
struct LayerFilter {
  std::uint16_t category = 0;
  std::uint16_t mask = 0;
};

// Gravity and the collision layers of data/physics.json:
// {"gravity": [x, y], "layers": ["Default", ...], "touch": [["Hook", "Fish"], ...]}.
// Pairs of layers that no "touch" entry names never meet.
class PhysicsSettings {
 public:
  // Box2D filters have 16 category bits.
  static constexpr std::size_t kMaxLayers = 16;

  // Without a file every layer name is known and touches every other.
  PhysicsSettings() = default;
  // Reads DATA/physics.json when it exists; throws DataError naming the file and the entry.
  static PhysicsSettings Load(const std::filesystem::path& dataDir);
  static PhysicsSettings FromJson(const Json& doc, const std::string& file);

  const Vec2& gravity() const { return gravity_; }
  // Null for a layer the file does not list.
  std::optional<LayerFilter> Filter(std::string_view layer) const;
  // For error messages: where the layers come from.
  const std::string& source() const { return source_; }

 private:
  Vec2 gravity_{0, -9.81f};
  bool listed_ = false;
  std::string source_;
  std::vector<LayerFilter> filters_;
  std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> index_;
};

}  // namespace gm
