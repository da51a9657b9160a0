#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/routine.h"
#include "engine/time/time_lanes.h"

namespace gm {

class Component;
class ValueContext;

// Timed routines and delayed calls of named methods. Each counts the time of its owner's lane
// (game time unless the owner's type names another lane); a routine's wait may name a lane.
class Scheduler {
 public:
  Scheduler(ValueContext& calls, const TimeLanes& lanes) : calls_(calls), lanes_(lanes) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once until its first wait.
  void Start(Component& owner, std::string_view name, Routine routine, std::uint64_t frame);
  void Stop(Component& owner, std::string_view name);
  void StopAll(Component& owner);
  bool IsRunning(const Component& owner, std::string_view name) const;

  // Calls the method after `delay` seconds on the owner's lane.
  void Invoke(Component& owner, std::string_view method, float delay);
  // An empty method name cancels every delayed call of the owner.
  void CancelInvoke(Component& owner, std::string_view method);
  bool IsInvoking(const Component& owner, std::string_view method) const;

  // Stops everything the component owns: it is being destroyed.
  void Forget(Component& owner);

  // Fires the delayed calls that are due, then resumes the routines that are due.
  void Tick(std::uint64_t frame);

  std::size_t routineCount() const { return routines_.size() + current_.size(); }

 private:
  struct RoutineEntry {
    Component* owner;
    std::string name;
    Routine::Handle handle;
    TimeLane ownLane = kGameLane;
    TimeLane waitLane = kGameLane;
    double wake = 0;
    std::uint64_t wakeFrame = 0;
    bool byFrame = false;
    bool cancelled = false;
    bool running = false;
  };
  struct CallEntry {
    Component* owner;
    std::string method;
    TimeLane lane;
    double due;
    bool cancelled = false;
  };

  ValueContext& calls_;
  const TimeLanes& lanes_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<RoutineEntry>> current_;  // moved out while a tick resumes them
  std::vector<CallEntry> calls_pending_;
  std::vector<CallEntry> calls_current_;

  // Resumes one routine; returns false when it has finished (or was stopped) and is gone.
  bool Resume(RoutineEntry& entry, std::uint64_t frame);
  void TickCalls();
  void TickRoutines(std::uint64_t frame);
  template <class F>
  void ForEachRoutine(F&& f);
};

}  // namespace gm
