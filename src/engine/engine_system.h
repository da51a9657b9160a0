#pragma once

namespace gm {

// A service that takes part in every frame (physics, UI input routing). Systems run in the
// order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // After input is read, before any start step.
  virtual void BeforeFrame() {}
  // After the components' fixed steps, once per fixed step.
  virtual void AfterFixedUpdate(float /*dt*/) {}
  // After the late steps, before end-of-frame destruction.
  virtual void AfterFrame() {}
};

}  // namespace gm
