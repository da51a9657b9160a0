#pragma once

#include <string_view>

#include "engine/time/routine.h"

namespace gm {

class Engine;
class GameObject;
class Transform;
struct TypeInfo;

// Base of every behaviour. Callbacks run only while the object is active in the hierarchy;
// each type lists its designer fields and callable methods in `static void Describe(...)`.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // Creation step: when the object is first active.
  virtual void Awake() {}
  // Once, before the first per-frame step.
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(GameObject& /*other*/) {}
  virtual void OnTriggerExit2D(GameObject& /*other*/) {}

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  const TypeInfo& type() const { return *type_; }
  Engine& engine() const;
  bool alive() const { return alive_; }
  bool started() const { return started_; }

  // Routines are named so that they can be stopped by name.
  void StartRoutine(std::string_view name, Routine routine);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;
  // Calls a method of this component's type table after `delay` seconds on its lane.
  void Invoke(std::string_view method, float delay);
  void CancelInvoke(std::string_view method = {});
  bool IsInvoking(std::string_view method = {}) const;

 private:
  friend class World;
  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool alive_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool queuedForStart_ = false;
  bool enabledCalled_ = false;
};

}  // namespace gm
