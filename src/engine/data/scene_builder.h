#pragma once

#include <string>
#include <unordered_map>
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
  // Objects nest at most this deep, templates inside templates included.
  static constexpr int kMaxDepth = 64;
  // What one scene or template may hold, templates included: far above the game's own (a few
  // thousand objects, five components on one), low enough that no data can make every frame
  // crawl.
  static constexpr std::size_t kMaxObjects = 20000;
  static constexpr std::size_t kMaxComponents = 32;

  SceneBuilder(World& world, Resources& resources) : world_(world), resources_(resources) {}

  // {"objects": [entry, ...]}
  ObjectTree BuildScene(const Json& doc, const std::string& file);
  // One object entry and its children (a template); `templateName` names the template being
  // built, so that one containing itself, at any remove, is refused with the chain.
  ObjectTree BuildTree(const Json& entry, const std::string& file,
                       std::string_view templateName = {});
  // Templates whose building led to this one (outermost first), for the chain of a cycle.
  void SetOuterTemplates(std::vector<std::string> names) { templateChain_ = std::move(names); }
  // Whether the types' checks of designer values run once the tree is built (see
  // TypeInfo::checkData). Off for a template read alone: the scene that uses it may set the
  // values it leaves.
  void SetCheckData(bool check) { checkData_ = check; }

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
  // The templates being built around this one, outermost first, and how deep its root sits.
  std::vector<std::string> templateChain_;
  int baseDepth_ = 0;
  // A template built inside another build: the outermost build checks the values of all.
  bool inner_ = false;
  bool checkData_ = true;
  // The template file each object made from a template came from, for the messages.
  std::unordered_map<const GameObject*, std::string> madeFrom_;
  void CheckData(const ObjectTree& tree) const;

  GameObject& BuildEntry(const Json& entry, GameObject* parent, ObjectTree& tree,
                         const std::string& where, Scope scope, int depth);
  void ApplyCommon(const Json& entry, GameObject& object, const std::string& where);
  void ApplyComponents(const Json& list, GameObject& object, const std::string& where, Scope scope,
                       bool mergeExisting);
  void SetField(Component& c, const FieldInfo& f, const Json& value, const std::string& where,
                Scope scope);
  void ResolvePending();
  [[noreturn]] void Fail(const std::string& where, const std::string& message) const;
};

}  // namespace gm
