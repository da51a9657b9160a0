#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/type_info.h"

namespace gm {

class Engine;

// Told about objects coming and going (physics, drawing).
class WorldObserver {
 public:
  virtual ~WorldObserver() = default;
  virtual void OnActivated(GameObject&) {}
  virtual void OnDeactivated(GameObject&) {}
  virtual void OnDestroying(GameObject&) {}
};

// A tree built apart from the world (scene load, template copy): nothing runs and nothing is
// visible until the world adopts it, so a failed build leaves the world as it was.
struct ObjectTree {
  std::vector<std::unique_ptr<GameObject>> objects;  // pre-order
  std::vector<GameObject*> roots;
};

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Owns every live object, keeps the lookup indices and drives the component lifecycle.
class World {
 public:
  World(Engine& engine, const TypeRegistry& types);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return engine_; }
  const TypeRegistry& types() const { return types_; }

  // An object made by code: registered and active at once.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // An object for a tree that the world adopts later.
  std::unique_ptr<GameObject> NewDetached(std::string name);
  Component& AddDetachedComponent(GameObject& object, const TypeInfo& type);
  // Registers the tree (under `parent` or at the top) and runs the creation steps of its
  // active objects in order.
  void Adopt(ObjectTree tree, GameObject* parent = nullptr);
  Component& AddComponent(GameObject& object, const TypeInfo& type);

  // Game lookups: active objects only, first in scene order.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  Component* FindComponentOfType(const TypeInfo& type) const;
  std::vector<Component*> FindComponentsOfType(const TypeInfo& type) const;
  template <class T>
  T* FindObjectOfType() const {
    return static_cast<T*>(FindComponentOfType(types_.Of<T>()));
  }

  // Tooling lookups: inactive objects too.
  std::vector<GameObject*> FindAllNamed(std::string_view name, bool includeInactive) const;
  Component* FindComponentIncludingInactive(const TypeInfo& type) const;
  // A path is "Root/Child/..." from a top object.
  GameObject* FindPath(std::string_view path) const;
  std::string PathOf(const GameObject& object) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::size_t objectCount() const { return byId_.size(); }

  void Destroy(GameObject& object);
  void Destroy(GameObject& object, float delay);
  // The object's other callbacks never run after this.
  void DestroyImmediate(GameObject& object);
  void DontDestroyOnLoad(GameObject& object);
  // Destroys every top object that is not kept across scene loads.
  void ClearScene();
  // Everything goes, survivors included, each with its destroy callbacks.
  void DestroyAll();

  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void EndOfFrame(double now);

  void AddObserver(WorldObserver* observer) { observers_.push_back(observer); }
  void RemoveObserver(WorldObserver* observer);

 private:
  friend class GameObject;
  using Index =
      std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>>;
  struct StepList {
    std::uint32_t flag;
    std::vector<Component*> items;
    std::vector<Component*> pending;
  };
  struct DelayedDestroy {
    std::uint64_t id;
    double due;
  };

  Engine& engine_;
  const TypeRegistry& types_;
  std::uint64_t nextOrder_ = 1;
  std::unordered_map<std::uint64_t, std::unique_ptr<GameObject>> byId_;
  std::vector<GameObject*> roots_;
  Index byName_;
  Index byTag_;
  std::unordered_map<const TypeInfo*, std::vector<Component*>> byType_;
  StepList fixedSteps_{kHasFixedUpdate, {}, {}};
  StepList updateSteps_{kHasUpdate, {}, {}};
  StepList lateSteps_{kHasLateUpdate, {}, {}};
  bool stepsHaveDead_ = false;
  std::vector<Component*> startQueue_;
  std::vector<std::uint64_t> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<WorldObserver*> observers_;
  int walkDepth_ = 0;

  void Register(GameObject& object);
  void RegisterComponent(Component& c);
  void IndexName(GameObject& object);
  void UnindexName(GameObject& object);
  void IndexTag(GameObject& object);
  void UnindexTag(GameObject& object);
  void Rename(GameObject& object, std::string name);
  void Retag(GameObject& object, std::string tag);
  void ChangeActive(GameObject& object, bool active);
  void UpdateActivity(GameObject& object);
  void Reparent(GameObject& object, GameObject* parent, bool keepWorld);
  void RunActivation(const std::vector<GameObject*>& objects);
  void Activate(Component& c);
  // A component whose lane is held gets no fixed step, and a frame time of 0 in the others.
  void RunStep(StepList& list, void (Component::*step)(), bool fixed);
  void MergePending(StepList& list);
  static void Collect(GameObject& root, std::vector<GameObject*>& out);
  GameObject* FindFirstActive(const Index& index, std::string_view key) const;
};

template <class T>
T& GameObject::AddComponent() {
  return static_cast<T&>(world_.AddComponent(*this, world_.types().Of<T>()));
}

}  // namespace gm
