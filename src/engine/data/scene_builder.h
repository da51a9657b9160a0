#pragma once

#include <string>
#include <vector>

#include "engine/data/resources.h"
#include "engine/scene/type_info.h"
#include "engine/scene/world.h"

namespace gm {

// Builds object trees from scene and template data, apart from the world. Every fault —
// unknown key, component type or field, wrong value type, a reference to no object —
// throws DataError naming the file and the entry, and nothing is left behind.
//
// Object entry: {"name", "tag", "active", "position": [x,y,z], "rotation": [x,y,z] degrees or
// [x,y,z,w] quaternion, "scale", "components": [{"type": T, field: value, ...}],
// "children": [...]}, or {"template": NAME, ...} to start from a template and override.
// References are paths: in a scene from a top object ("Canvas/BgWin"); in a template from its
// root ("." is the root, "dau" a child); a leading "/" means a path in the live world.
class SceneBuilder {
 public:
  SceneBuilder(World& world, Resources& resources) : world_(world), resources_(resources) {}

  // {"objects": [entry, ...]}
  ObjectTree BuildScene(const Json& doc, const std::string& file);
  // One object entry and its children (a template).
  ObjectTree BuildTree(const Json& entry, const std::string& file);

  // The entry form of a live object and its children, references inside it relative.
  static Json Serialize(const GameObject& root, World& world, Resources& resources);

 private:
  struct Scope {
    ObjectTree* tree;
    GameObject* root;  // set for template scope
  };
  struct PendingRef {
    Component* component;
    const FieldInfo* field;
    Json value;
    std::string where;
    Scope scope;
  };

  World& world_;
  Resources& resources_;
  std::string file_;
  std::vector<PendingRef> pending_;

  GameObject& BuildEntry(const Json& entry, GameObject* parent, ObjectTree& tree,
                         const std::string& where, Scope scope);
  void ApplyCommon(const Json& entry, GameObject& object, const std::string& where);
  void ApplyComponents(const Json& list, GameObject& object, const std::string& where, Scope scope,
                       bool mergeExisting);
  void SetField(Component& c, const FieldInfo& f, const Json& value, const std::string& where,
                Scope scope);
  void ResolvePending();
  [[noreturn]] void Fail(const std::string& where, const std::string& message) const;
};

}  // namespace gm
