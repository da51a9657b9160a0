#include "engine/scene/game_object.h"

#include "engine/scene/world.h"

namespace gm {

GameObject::GameObject(World& world, std::string name)
    : world_(world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) { world_.Rename(*this, std::move(name)); }

void GameObject::SetTag(std::string tag) { world_.Retag(*this, std::move(tag)); }

void GameObject::SetActive(bool active) { world_.ChangeActive(*this, active); }

GameObject* GameObject::FindChild(std::string_view name) const {
  for (GameObject* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  world_.Reparent(*this, parent, keepWorld);
}

Component* GameObject::FindComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->alive() && c->type().name == typeName) return c.get();
  }
  return nullptr;
}

}  // namespace gm
