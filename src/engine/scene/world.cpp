/*
 * Owns the live objects and runs their lookup, activation, steps and destruction. New objects are
 * built detached; Adopt then links, indexes and activates them. Activate calls Awake and OnEnable
 * and queues Start for RunStarts, which also merges new components into the lists that RunStep
 * walks. Destroyed objects leave the tree at once, but their memory stays in graveyard_, which
 * EndOfFrame empties after purging the step lists. Callbacks may create, hide or destroy objects,
 * so the loops around them test the alive and active flags again.
 */
#include "engine/scene/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/prefetch.h"
#include "engine/engine.h"

namespace gm {

namespace {

// Priority decides first, then the age of the object: priority -1 runs before 0 even on a newer
// object. Two components of one object with equal priority compare as equal, so the stable sorts
// keep their order of registration.
bool StepOrder(const Component* a, const Component* b) {
  if (a->type().priority != b->type().priority) return a->type().priority < b->type().priority;
  return a->gameObject().order() < b->gameObject().order();
}

template <class T>
void EraseValue(std::vector<T*>& v, const T* o) {
  auto it = std::find(v.begin(), v.end(), o);
  if (it != v.end()) v.erase(it);
}

// Keeps the index vector in scene order when an object enters it late (rename, retag).
void InsertOrdered(std::vector<GameObject*>& v, GameObject* o) {
  // A new object has the highest order and lands at the end; one renamed later goes back among its
  // elders, so the first match of a lookup stays the oldest object.
  auto it = std::upper_bound(v.begin(), v.end(), o, [](const GameObject* a, const GameObject* b) {
    return a->order() < b->order();
  });
  v.insert(it, o);
}

}  // namespace

World::World(Engine& engine, const TypeRegistry& types) : engine_(engine), types_(types) {}

World::~World() { DestroyAll(); }

void World::DestroyAll() {
  // Walks a copy, because DestroyImmediate erases from roots_. A root already destroyed by an
  // earlier callback is still in graveyard_, so its pointer can be read and its cleared alive_
  // flag ends the call.
  for (GameObject* root : std::vector<GameObject*>(roots_)) DestroyImmediate(*root);
  graveyard_.clear();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  ObjectTree tree;
  tree.objects.push_back(NewDetached(std::move(name)));
  GameObject& object = *tree.objects.back();
  tree.roots.push_back(&object);
  Adopt(std::move(tree), parent);
  return object;
}

std::unique_ptr<GameObject> World::NewDetached(std::string name) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  // The number serves both as the scene order and as the key in byId_, so it must be unique within
  // the world.
  object->order_ = nextOrder_++;
  return object;
}

Component& World::AddDetachedComponent(GameObject& object, const TypeInfo& type) {
  std::unique_ptr<Component> c = type.create();
  c->object_ = &object;
  c->type_ = &type;
  // A component on the game lane leaves the object's lane as it is; among several that name
  // another lane, the last one added decides.
  if (type.lane != kGameLane) object.lane_ = type.lane;
  object.components_.push_back(std::move(c));
  return *object.components_.back();
}

void World::Adopt(ObjectTree tree, GameObject* parent) {
  for (GameObject* root : tree.roots) {
    if (parent) {
      root->parent_ = parent;
      parent->children_.push_back(root);
    } else {
      roots_.push_back(root);
    }
  }
  // Cached activity first, so that creation steps see the final hierarchy.
  for (auto& owned : tree.objects) {
    GameObject& o = *owned;
    // Reads the parent's cached flag, so tree.objects must list a parent before its children.
    const bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : true;
    o.activeInHierarchy_ = parentActive && o.activeSelf_;
  }
  std::vector<GameObject*> order;
  order.reserve(tree.objects.size());
  for (auto& owned : tree.objects) {
    GameObject* o = owned.get();
    // Ownership moves into byId_ on the next line, so raw pointers are kept for the activation.
    // The whole tree is registered before the first Awake, which can therefore find any active
    // object of it by name.
    order.push_back(o);
    byId_[o->order_] = std::move(owned);
    Register(*o);
  }
  RunActivation(order);
}

void World::Register(GameObject& object) {
  object.registered_ = true;
  IndexName(object);
  IndexTag(object);
  for (auto& c : object.components_) RegisterComponent(*c);
}

void World::RegisterComponent(Component& c) {
  byType_[&c.type()].push_back(&c);
  for (StepList* list : {&fixedSteps_, &updateSteps_, &lateSteps_}) {
    if (c.type().callbacks & list->flag) list->pending.push_back(&c);
  }
}

Component& World::AddComponent(GameObject& object, const TypeInfo& type) {
  Component& c = AddDetachedComponent(object, type);
  // On a detached object the component waits for Adopt; on a registered but hidden one it waits
  // until the object becomes active.
  if (object.registered_) {
    RegisterComponent(c);
    if (object.activeInHierarchy_) Activate(c);
  }
  return c;
}

void World::IndexName(GameObject& object) { InsertOrdered(byName_[object.name_], &object); }
void World::UnindexName(GameObject& object) { EraseValue(byName_[object.name_], &object); }
void World::IndexTag(GameObject& object) {
  if (!object.tag_.empty()) InsertOrdered(byTag_[object.tag_], &object);
}
void World::UnindexTag(GameObject& object) {
  if (!object.tag_.empty()) EraseValue(byTag_[object.tag_], &object);
}

void World::Rename(GameObject& object, std::string name) {
  // The index is keyed by the current name, so the entry must go before the name changes. A
  // detached object is indexed later by Register, and a dead one must not return to the index.
  if (object.registered_ && object.alive_) UnindexName(object);
  object.name_ = std::move(name);
  if (object.registered_ && object.alive_) IndexName(object);
}

void World::Retag(GameObject& object, std::string tag) {
  if (object.registered_ && object.alive_) UnindexTag(object);
  object.tag_ = std::move(tag);
  if (object.registered_ && object.alive_) IndexTag(object);
}

GameObject* World::FindFirstActive(const Index& index, std::string_view key) const {
  auto it = index.find(key);
  if (it == index.end()) return nullptr;
  for (GameObject* o : it->second) {
    if (o->activeInHierarchy_) return o;
  }
  return nullptr;
}

GameObject* World::Find(std::string_view name) const { return FindFirstActive(byName_, name); }

GameObject* World::FindWithTag(std::string_view tag) const { return FindFirstActive(byTag_, tag); }

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  for (GameObject* o : it->second) {
    if (o->activeInHierarchy_) out.push_back(o);
  }
  return out;
}

Component* World::FindComponentOfType(const TypeInfo& type) const {
  auto it = byType_.find(&type);
  if (it == byType_.end()) return nullptr;
  // The list holds components created from exactly this TypeInfo, not from derived types, in order
  // of registration. A component added late to an old object thus comes after those of younger
  // objects.
  for (Component* c : it->second) {
    if (c->gameObject().activeInHierarchy_) return c;
  }
  return nullptr;
}

std::vector<Component*> World::FindComponentsOfType(const TypeInfo& type) const {
  std::vector<Component*> out;
  auto it = byType_.find(&type);
  if (it == byType_.end()) return out;
  for (Component* c : it->second) {
    if (c->gameObject().activeInHierarchy_) out.push_back(c);
  }
  return out;
}

std::vector<GameObject*> World::FindAllNamed(std::string_view name, bool includeInactive) const {
  std::vector<GameObject*> out;
  auto it = byName_.find(name);
  if (it == byName_.end()) return out;
  for (GameObject* o : it->second) {
    if (includeInactive || o->activeInHierarchy_) out.push_back(o);
  }
  return out;
}

Component* World::FindComponentIncludingInactive(const TypeInfo& type) const {
  auto it = byType_.find(&type);
  if (it == byType_.end() || it->second.empty()) return nullptr;
  return it->second.front();
}

GameObject* World::FindPath(std::string_view path) const {
  const GameObject* current = nullptr;
  std::size_t start = 0;
  // For "A/B" the first pass takes "A" among the roots and moves start to 2; the second takes "B"
  // among A's children and moves start to 4, past the size of 3. Inactive objects match too. Only
  // the first object of a given name is followed, so a second root "A" is not tried.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    const std::string_view part = path.substr(start, slash - start);
    const GameObject* next = nullptr;
    if (!current) {
      for (const GameObject* r : roots_) {
        if (r->name_ == part) {
          next = r;
          break;
        }
      }
    } else {
      next = current->FindChild(part);
    }
    if (!next) return nullptr;
    current = next;
    start = slash + 1;
  }
  return const_cast<GameObject*>(current);
}

std::string World::PathOf(const GameObject& object) const {
  std::string path = object.name_;
  for (const GameObject* p = object.parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

void World::ChangeActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  UpdateActivity(object);
}

void World::UpdateActivity(GameObject& object) {
  const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
  const bool now = parentActive && object.activeSelf_;
  if (now == object.activeInHierarchy_) return;
  // Subtree objects whose own flag is on follow the change.
  std::vector<GameObject*> changed;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->activeInHierarchy_ = now;
    changed.push_back(o);
    // Children are pushed in reverse so that they are popped in sibling order, each parent before
    // its children. A child switched off by its own flag is left out with its whole subtree, since
    // it was inactive before and stays so.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
      if ((*it)->activeSelf_) stack.push_back(*it);
    }
  }
  // A detached object only gets its flags updated; Adopt runs the callbacks later.
  if (!object.registered_) return;
  if (now) {
    RunActivation(changed);
    return;
  }
  for (GameObject* o : changed) {
    if (!o->alive_) continue;
    for (auto& c : o->components_) {
      // A component that has not had its Awake gets no OnDisable.
      if (!c->alive_ || !c->awoken_) continue;
      engine_.scheduler().StopAll(*c);
      if (c->enabledCalled_) {
        // Cleared before the call, so that a nested hide or destroy from inside OnDisable does not
        // call it a second time.
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
    for (WorldObserver* obs : observers_) obs->OnDeactivated(*o);
  }
}

void World::RunActivation(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) {
    if (!o->alive_ || !o->activeInHierarchy_) continue;
    // Goes by index because an Awake may add components and reallocate the vector. One added that
    // way has been activated by AddComponent already, and the flags in Activate keep its callbacks
    // from running twice.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      // A creation step may destroy or hide its own object: nothing more of it runs then.
      if (!o->alive_ || !o->activeInHierarchy_) break;
      Activate(*o->components_[i]);
    }
    if (o->alive_ && o->activeInHierarchy_) {
      for (WorldObserver* obs : observers_) obs->OnActivated(*o);
    }
  }
}

void World::Activate(Component& c) {
  if (!c.alive_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    // Awake may have hidden or destroyed the object. A hidden one gets OnEnable at its next
    // activation, while awoken_ keeps Awake from running again.
    if (!c.alive_ || !c.gameObject().activeInHierarchy_) return;
  }
  if (!c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
  if (!c.started_ && !c.queuedForStart_ && c.alive_) {
    // Hiding and showing an object before its Start would queue the component twice without this
    // flag.
    c.queuedForStart_ = true;
    startQueue_.push_back(&c);
  }
}

void World::Reparent(GameObject& object, GameObject* parent, bool keepWorld) {
  // The walk begins at the new parent itself, so making an object its own parent is refused too.
  // Nothing has been changed yet when this throws.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == &object) throw std::logic_error("an object cannot become its own descendant");
  }
  // World values are derived through the parent, so they must be read before the links change.
  const Vec3 worldPos = object.transform_.position();
  const Quat worldRot = object.transform_.rotation();
  const Mat4 worldM = object.transform_.localToWorld();
  if (object.parent_) {
    EraseValue(object.parent_->children_, &object);
  } else if (object.registered_) {
    EraseValue(roots_, &object);
  }
  object.parent_ = parent;
  if (parent) {
    parent->children_.push_back(&object);
  } else if (object.registered_) {
    roots_.push_back(&object);
  }
  if (keepWorld) {
    // Scale is carried as the length of each world axis (no shear in a 2D scene).
    const Mat4 local = parent ? parent->transform_.worldToLocal() * worldM : worldM;
    // Under a parent scaled by 2, an unrotated object of world scale 1 gets local axes of length
    // 0.5, and so a local scale of 0.5.
    object.transform_.SetLocalScale(Vec3(glm::length(Vec3(local[0])), glm::length(Vec3(local[1])),
                                         glm::length(Vec3(local[2]))));
    object.transform_.SetPosition(worldPos);
    object.transform_.SetRotation(worldRot);
  }
  // Comes last because it may run callbacks, which then see the final links and placement.
  UpdateActivity(object);
}

void World::Destroy(GameObject& object) {
  // Stores the number and not a pointer. An object queued twice, or destroyed in the meantime, is
  // simply not found in byId_ when the queue is worked off.
  if (object.alive_) destroyQueue_.push_back(object.order_);
}

void World::Destroy(GameObject& object, float delay) {
  if (!object.alive_) return;
  delayedDestroys_.push_back({object.order_, engine_.time().time + delay});
}

void World::Collect(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (GameObject* child : root.children_) Collect(*child, out);
}

void World::DestroyImmediate(GameObject& object) {
  if (!object.alive_) return;
  std::vector<GameObject*> doomed;
  Collect(object, doomed);
  // Gone from every lookup first, so that destroy callbacks cannot find what is dying.
  for (GameObject* o : doomed) {
    o->alive_ = false;
    if (o->registered_) {
      UnindexName(*o);
      UnindexTag(*o);
    }
  }
  for (GameObject* o : doomed) {
    if (!o->registered_) continue;
    for (WorldObserver* obs : observers_) obs->OnDestroying(*o);
    for (auto& c : o->components_) {
      if (!c->alive_) continue;
      // Drops pending work before OnDisable runs, so that the scheduler holds nothing old for a
      // component being torn down.
      engine_.scheduler().Forget(*c);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      const bool awoken = c->awoken_;
      // Set before OnDestroy, so StartRoutine and Invoke do nothing when called from there. A
      // component that never had its Awake gets no OnDestroy.
      c->alive_ = false;
      if (awoken) c->OnDestroy();
      // Again: the callbacks above may have scheduled work for the dying component.
      engine_.scheduler().Forget(*c);
      EraseValue(byType_[&c->type()], static_cast<const Component*>(c.get()));
    }
    stepsHaveDead_ = true;
  }
  if (object.parent_) {
    // Only the top object is unlinked; the objects below it keep their links to each other until
    // they are freed.
    EraseValue(object.parent_->children_, &object);
    object.parent_ = nullptr;
  } else {
    EraseValue(roots_, &object);
  }
  for (GameObject* o : doomed) {
    auto it = byId_.find(o->order_);
    if (it != byId_.end()) {
      // Freeing waits because the step lists, the start queue and callers up the stack may still
      // hold raw pointers to this object or its components.
      graveyard_.push_back(std::move(it->second));
      byId_.erase(it);
    }
  }
}

void World::DontDestroyOnLoad(GameObject& object) {
  // ClearScene tests the flag on roots only, so a child must become a root to survive. Its world
  // placement is kept.
  if (object.parent_) object.SetParent(nullptr, true);
  object.persistent_ = true;
}

void World::ClearScene() {
  for (GameObject* root : std::vector<GameObject*>(roots_)) {
    if (!root->persistent_) DestroyImmediate(*root);
  }
}

void World::MergePending(StepList& list) {
  if (list.pending.empty()) return;
  // inplace_merge needs both halves sorted. With priorities 0 5 in items and 3 -1 pending, the
  // sort gives -1 3 and the merge gives -1 0 3 5.
  std::stable_sort(list.pending.begin(), list.pending.end(), StepOrder);
  const auto mid = list.items.size();
  list.items.insert(list.items.end(), list.pending.begin(), list.pending.end());
  std::inplace_merge(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(mid),
                     list.items.end(), StepOrder);
  list.pending.clear();
}

void World::RunStarts() {
  // Components activated during a start batch start in the next batch of the same frame.
  while (!startQueue_.empty()) {
    std::vector<Component*> batch;
    // Swapping leaves startQueue_ empty for components activated by the Start calls below, so the
    // batch does not grow while it is walked.
    batch.swap(startQueue_);
    std::stable_sort(batch.begin(), batch.end(), StepOrder);
    for (Component* c : batch) {
      if (!c->alive_) continue;
      // Cleared even when the object is hidden and Start is skipped, so that its next activation
      // can queue the component again.
      c->queuedForStart_ = false;
      if (c->started_ || !c->gameObject().activeInHierarchy_) continue;
      c->started_ = true;
      c->Start();
    }
  }
  // Only here do new components enter the step lists; one added during a step gets its first step
  // after the next RunStarts.
  for (StepList* list : {&fixedSteps_, &updateSteps_, &lateSteps_}) MergePending(*list);
}

void World::RunStep(StepList& list, void (Component::*step)(), bool fixed) {
  ++walkDepth_;
  Time& time = engine_.time();
  const TimeLanes& lanes = engine_.lanes();
  const float frameDelta = time.deltaTime;
  struct Guard {
    int& depth;
    Time& time;
    float delta;
    // Restores the frame's deltaTime even when a step throws, since the loop overwrites it for
    // each component it runs.
    ~Guard() {
      --depth;
      time.deltaTime = delta;
    }
  } guard{walkDepth_, time, frameDelta};
  // Components added during the walk wait in `pending`; the list itself does not change.
  const std::size_t n = list.items.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kPrefetchAhead < n) Prefetch(list.items[i + kPrefetchAhead]);
    // Reading object_ touches the component itself, which was prefetched at the full distance some
    // turns earlier; its object is then fetched at half that distance.
    if (i + kPrefetchAhead / 2 < n) Prefetch(list.items[i + kPrefetchAhead / 2]->object_);
    Component* c = list.items[i];
    if (!c->alive_ || !c->started_ || !c->gameObject().activeInHierarchy_) continue;
    // Asked anew for each component, so a lane held by one step counts from the next component on.
    // A held lane skips fixed steps entirely, but its Update and LateUpdate still run with a
    // deltaTime of 0.
    const bool held = lanes.held(c->type_->lane);
    if (held && fixed) continue;
    time.deltaTime = held ? 0.0f : frameDelta;
    (c->*step)();
  }
}

void World::RunFixedUpdate() { RunStep(fixedSteps_, &Component::FixedUpdate, true); }
void World::RunUpdate() { RunStep(updateSteps_, &Component::Update, false); }
void World::RunLateUpdate() { RunStep(lateSteps_, &Component::LateUpdate, false); }

void World::EndOfFrame(double now) {
  if (!delayedDestroys_.empty()) {
    std::vector<DelayedDestroy> keep;
    for (const DelayedDestroy& d : delayedDestroys_) {
      // The small margin absorbs rounding: an entry due at 2.0 is taken when now is 1.99999995.
      if (d.due <= now + 1e-7) {
        destroyQueue_.push_back(d.id);
      } else {
        keep.push_back(d);
      }
    }
    delayedDestroys_ = std::move(keep);
  }
  // Repeats because OnDisable and OnDestroy may call Destroy on further objects; those go in this
  // same call and not a frame later.
  while (!destroyQueue_.empty()) {
    std::vector<std::uint64_t> ids;
    ids.swap(destroyQueue_);
    for (std::uint64_t id : ids) {
      auto it = byId_.find(id);
      if (it != byId_.end()) DestroyImmediate(*it->second);
    }
  }
  if (stepsHaveDead_) {
    for (StepList* list : {&fixedSteps_, &updateSteps_, &lateSteps_}) {
      // Must come before graveyard_ is cleared: the test reads alive_ through pointers whose
      // components are freed there.
      std::erase_if(list->items, [](const Component* c) { return !c->alive_; });
      std::erase_if(list->pending, [](const Component* c) { return !c->alive_; });
    }
    std::erase_if(startQueue_, [](const Component* c) { return !c->alive_; });
    stepsHaveDead_ = false;
  }
  graveyard_.clear();
}

// The notification loops walk observers_ directly, so an observer has to be removed outside its
// own callbacks. Removing one that is not in the list does nothing.
void World::RemoveObserver(WorldObserver* observer) { std::erase(observers_, observer); }

}  // namespace gm
