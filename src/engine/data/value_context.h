#pragma once

#include <string>
#include <string_view>

namespace gm {

class GameObject;
class Resources;

// How field values that name things (objects, templates, clips) are read and written: a scene
// load resolves paths inside the scene being built, the driver inside the live world.
class ValueContext {
 public:
  virtual ~ValueContext() = default;
  // Throws DataError when nothing matches the path.
  virtual GameObject* ResolveObject(std::string_view path) = 0;
  virtual std::string PathOf(const GameObject& object) = 0;
  virtual Resources& resources() = 0;
};

}  // namespace gm
