/*
 * Passes a component's calls on to its object's world and engine; routines and delayed calls are
 * kept by the scheduler under the component and a name. World sets object_ and type_ only after
 * construction, so a component's constructor cannot use these functions.
 */
#include "engine/scene/component.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/type_info.h"

namespace gm {

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->world().engine(); }

void Component::StartRoutine(std::string_view name, Routine routine) {
  // A hidden or dying object runs no routines.
  if (!alive_ || !object_->activeInHierarchy()) return;
  Engine& e = engine();
  e.scheduler().Start(*this, name, std::move(routine), e.time().frameCount);
}

void Component::StopRoutine(std::string_view name) { engine().scheduler().Stop(*this, name); }

void Component::StopAllRoutines() { engine().scheduler().StopAll(*this); }

bool Component::IsRoutineRunning(std::string_view name) const {
  return engine().scheduler().IsRunning(*this, name);
}

void Component::Invoke(std::string_view method, float delay) {
  // The name is checked before alive_, so a wrong name throws even on a dead component, whose
  // valid calls are silently dropped.
  if (!type_->FindMethod(method)) {
    throw std::logic_error(fmt::format("Invoke: {} has no method '{}'", type_->name, method));
  }
  if (!alive_) return;
  engine().scheduler().Invoke(*this, method, delay);
}

void Component::CancelInvoke(std::string_view method) {
  engine().scheduler().CancelInvoke(*this, method);
}

bool Component::IsInvoking(std::string_view method) const {
  return engine().scheduler().IsInvoking(*this, method);
}

}  // namespace gm
