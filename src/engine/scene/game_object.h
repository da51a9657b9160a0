#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/time/time_lanes.h"

namespace gm {

class World;

// A named node of the scene tree with a transform and components.
class GameObject {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);

  bool activeSelf() const { return activeSelf_; }
  // Active only when it and every ancestor are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // A direct child by name, active or not.
  GameObject* FindChild(std::string_view name) const;
  // keepWorld keeps the world placement; otherwise the local values stay.
  void SetParent(GameObject* parent, bool keepWorld = true);
  // Its place among its parent's children, which is the order they are drawn and hit in: a
  // later child is drawn over an earlier one. Only a child has a place to change.
  std::size_t siblingIndex() const;
  // Moves it to `index` among its siblings (at most the last place), the others keeping their
  // order.
  void SetSiblingIndex(std::size_t index);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
    }
    return nullptr;
  }
  // Searches this object and then its descendants in order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (T* own = GetComponent<T>()) return own;
    for (GameObject* child : children_) {
      if (!includeInactive && !child->activeInHierarchy()) continue;
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  T& AddComponent();
  Component* FindComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  World& world() const { return world_; }
  bool alive() const { return alive_; }
  bool persistent() const { return persistent_; }
  // Scene order: objects made earlier come first.
  std::uint64_t order() const { return order_; }
  // The lane of game time its own rules run on: that of a component whose type names one.
  TimeLane lane() const { return lane_; }

 private:
  friend class World;
  friend class SceneBuilder;
  // What every step reads comes first, close together: the flags, the parent and the
  // transform; the names after.
  World& world_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool alive_ = true;
  bool registered_ = false;
  bool persistent_ = false;
  TimeLane lane_ = kGameLane;
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint64_t order_ = 0;
  std::string name_;
  std::string tag_;
  std::vector<GameObject*> children_;
};

}  // namespace gm
