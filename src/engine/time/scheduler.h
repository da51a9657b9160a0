#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/routine.h"

namespace gm {

class Component;
class ValueContext;

// Timed routines and delayed calls of named methods, both on game time.
class Scheduler {
 public:
  explicit Scheduler(ValueContext& calls) : calls_(calls) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once until its first wait.
  void Start(Component& owner, std::string_view name, Routine routine, double now,
             std::uint64_t frame);
  void Stop(Component& owner, std::string_view name);
  void StopAll(Component& owner);
  bool IsRunning(const Component& owner, std::string_view name) const;

  void Invoke(Component& owner, std::string_view method, double due);
  // An empty method name cancels every delayed call of the owner.
  void CancelInvoke(Component& owner, std::string_view method);
  bool IsInvoking(const Component& owner, std::string_view method) const;

  // Stops everything the component owns: it is being destroyed.
  void Forget(Component& owner);

  // Fires the delayed calls that are due, then resumes the routines that are due.
  void Tick(double now, std::uint64_t frame);

  std::size_t routineCount() const { return routines_.size() + current_.size(); }

 private:
  struct RoutineEntry {
    Component* owner;
    std::string name;
    Routine::Handle handle;
    double wake = 0;
    std::uint64_t wakeFrame = 0;
    bool byFrame = false;
    bool cancelled = false;
    bool running = false;
  };
  struct CallEntry {
    Component* owner;
    std::string method;
    double due;
    bool cancelled = false;
  };

  ValueContext& calls_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<RoutineEntry>> current_;  // moved out while a tick resumes them
  std::vector<CallEntry> calls_pending_;
  std::vector<CallEntry> calls_current_;

  // Resumes one routine; returns false when it has finished (or was stopped) and is gone.
  bool Resume(RoutineEntry& entry, double now, std::uint64_t frame);
  void TickCalls(double now);
  void TickRoutines(double now, std::uint64_t frame);
  template <class F>
  void ForEachRoutine(F&& f);
};

}  // namespace gm
