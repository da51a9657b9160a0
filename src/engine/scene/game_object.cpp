/*
 * Looks up and reorders children here, but hands changes of name, tag, activity and parent to
 * World, which must update its indexes and run callbacks along with them.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <stdexcept>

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
  // Naming the present parent again changes nothing, so the object keeps its place among its
  // siblings.
  if (parent == parent_) return;
  world_.Reparent(*this, parent, keepWorld);
}

std::size_t GameObject::siblingIndex() const {
  if (!parent_) throw std::logic_error("a root object has no place among siblings");
  const auto& list = parent_->children_;
  return static_cast<std::size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
  // Throws for a root before parent_ is dereferenced below.
  const std::size_t at = siblingIndex();
  auto& list = parent_->children_;
  const auto from = list.begin() + static_cast<std::ptrdiff_t>(at);
  const auto to = list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size() - 1));
  if (to < from) {
    std::rotate(to, from, from + 1);
  } else {
    // With children A B C D, moving A to index 2 rotates the first three and gives B C A D; index
    // 9 is cut to 3 and gives B C D A.
    std::rotate(from, from + 1, to + 1);
  }
}

Component* GameObject::FindComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->alive() && c->type().name == typeName) return c.get();
  }
  return nullptr;
}

}  // namespace gm
