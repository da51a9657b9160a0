/*
 * Resumes coroutines and calls named methods once their lane's clock reaches a due time. Each kind
 * has a waiting list and a second list that holds the entries while a tick walks them; what is
 * added during the walk lands in the waiting list, out of the walk's way. Cancelling an entry only
 * flags it, since it may be the one running; the flag is acted on after the resume or when the
 * tick's guard merges the lists. Delayed calls fire before routines, so a routine sees their
 * effects in the same tick.
 */
#include "engine/time/scheduler.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/data/data_error.h"
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

namespace gm {

namespace {
// Seconds by which a due time may still lie ahead and count as reached, so that rounding in the
// summed frame times does not cost a wait an extra frame.
constexpr double kTimeEpsilon = 1e-7;
}

Scheduler::~Scheduler() {
  for (auto& e : routines_) {
    if (e->handle) e->handle.destroy();
  }
}

template <class F>
void Scheduler::ForEachRoutine(F&& f) {
  for (auto& e : routines_) f(*e);
  for (auto& e : current_) {
    // Slots of routines that ended earlier in the running tick stay null until its lists are
    // merged; erasing them would shift the vector under the loop.
    if (e) f(*e);
  }
}

bool Scheduler::Resume(RoutineEntry& entry, std::uint64_t frame) {
  entry.running = true;
  entry.handle.promise().wait = Routine::promise_type::Wait::kNone;
  entry.handle.resume();
  entry.running = false;
  auto& promise = entry.handle.promise();
  if (promise.error) {
    // The promise lives in the coroutine frame, so the exception is copied out before the frame is
    // destroyed.
    std::exception_ptr error = promise.error;
    entry.cancelled = true;
    entry.handle.destroy();
    entry.handle = {};
    std::rethrow_exception(error);
  }
  // The routine, or something it called, may have stopped it while it ran; its frame can be
  // destroyed only now that it has suspended.
  if (entry.cancelled || entry.handle.done()) {
    entry.handle.destroy();
    entry.handle = {};
    return false;
  }
  if (promise.wait == Routine::promise_type::Wait::kFrame) {
    entry.byFrame = true;
    entry.wakeFrame = frame + 1;
  } else {
    entry.byFrame = false;
    // A lane outside 0 to 3 falls back to the owner's: 2 waits on lane 2, while 7 or the default
    // -1 waits on the owner's lane.
    entry.waitLane = promise.lane >= 0 && static_cast<std::size_t>(promise.lane) < kTimeLanes
                         ? static_cast<TimeLane>(promise.lane)
                         : entry.ownLane;
    // With the lane at 10.0 and a wait of 0.5 the routine is due at 10.5; a held lane's clock
    // stands still, which puts that off.
    entry.wake = lanes_.now(entry.waitLane) + promise.seconds;
    // A zero wait still yields to the next frame.
    entry.wakeFrame = frame + 1;
  }
  return true;
}

void Scheduler::Start(Component& owner, std::string_view name, Routine routine,
                      std::uint64_t frame) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  auto entry = std::make_unique<RoutineEntry>(
      RoutineEntry{&owner, std::string(name), h, owner.type().lane, owner.type().lane});
  RoutineEntry& ref = *entry;
  // Listed before its first run, so that IsRunning and Stop find it from inside the routine's own
  // body.
  routines_.push_back(std::move(entry));
  if (!Resume(ref, frame)) {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [&](const auto& e) { return e.get() == &ref; });
    if (it != routines_.end()) routines_.erase(it);
  }
}

void Scheduler::Stop(Component& owner, std::string_view name) {
  ForEachRoutine([&](RoutineEntry& e) {
    if (e.owner == &owner && e.name == name) e.cancelled = true;
  });
}

void Scheduler::StopAll(Component& owner) {
  ForEachRoutine([&](RoutineEntry& e) {
    if (e.owner == &owner) e.cancelled = true;
  });
}

bool Scheduler::IsRunning(const Component& owner, std::string_view name) const {
  auto match = [&](const std::unique_ptr<RoutineEntry>& e) {
    return e && e->owner == &owner && e->name == name && !e->cancelled;
  };
  return std::any_of(routines_.begin(), routines_.end(), match) ||
         std::any_of(current_.begin(), current_.end(), match);
}

void Scheduler::Invoke(Component& owner, std::string_view method, float delay) {
  const TimeLane lane = owner.type().lane;
  calls_pending_.push_back(CallEntry{&owner, std::string(method), lane, lanes_.now(lane) + delay});
}

void Scheduler::CancelInvoke(Component& owner, std::string_view method) {
  auto cancel = [&](CallEntry& c) {
    if (c.owner == &owner && (method.empty() || c.method == method)) c.cancelled = true;
  };
  std::for_each(calls_pending_.begin(), calls_pending_.end(), cancel);
  std::for_each(calls_current_.begin(), calls_current_.end(), cancel);
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view method) const {
  auto match = [&](const CallEntry& c) {
    return c.owner == &owner && !c.cancelled && (method.empty() || c.method == method);
  };
  return std::any_of(calls_pending_.begin(), calls_pending_.end(), match) ||
         std::any_of(calls_current_.begin(), calls_current_.end(), match);
}

void Scheduler::Forget(Component& owner) {
  StopAll(owner);
  CancelInvoke(owner, {});
  // Entries outside a tick can go now; the rest are dropped by the tick that holds them.
  std::erase_if(routines_, [&](const std::unique_ptr<RoutineEntry>& e) {
    // A routine that destroys its own owner is still executing here; Resume destroys its frame
    // once it suspends.
    if (e->owner != &owner || e->running) return false;
    if (e->handle) e->handle.destroy();
    return true;
  });
  std::erase_if(calls_pending_, [&](const CallEntry& c) { return c.owner == &owner; });
}

void Scheduler::TickCalls() {
  calls_current_.swap(calls_pending_);
  calls_pending_.clear();
  struct Restore {
    Scheduler& s;
    ~Restore() {
      // Calls not yet due (and any left by an exception) go back in front of new ones.
      std::vector<CallEntry> kept;
      for (auto& c : s.calls_current_) {
        if (!c.cancelled) kept.push_back(std::move(c));
      }
      for (auto& c : s.calls_pending_) kept.push_back(std::move(c));
      s.calls_pending_ = std::move(kept);
      s.calls_current_.clear();
    }
  } restore{*this};
  for (std::size_t i = 0; i < calls_current_.size(); ++i) {
    const CallEntry& due = calls_current_[i];
    if (due.cancelled || due.due > lanes_.now(due.lane) + kTimeEpsilon) continue;
    CallEntry call = calls_current_[i];
    // Marked before the call, so that the entry no longer counts in IsInvoking and does not fire
    // again if the method throws.
    calls_current_[i].cancelled = true;
    const MethodInfo* m = call.owner->type().FindMethod(call.method);
    if (!m) {
      throw DataError(
          fmt::format("delayed call: {} has no method '{}'", call.owner->type().name, call.method));
    }
    m->call(*call.owner, Json::array(), calls_);
  }
}

void Scheduler::TickRoutines(std::uint64_t frame) {
  current_.swap(routines_);
  routines_.clear();
  // A guard object, so the lists are merged even when Resume throws; routines not yet reached then
  // keep their place.
  struct Restore {
    Scheduler& s;
    ~Restore() {
      std::vector<std::unique_ptr<RoutineEntry>> kept;
      for (auto& e : s.current_) {
        if (!e) continue;
        if (e->cancelled) {
          if (e->handle) e->handle.destroy();
          continue;
        }
        kept.push_back(std::move(e));
      }
      for (auto& e : s.routines_) kept.push_back(std::move(e));
      s.routines_ = std::move(kept);
      s.current_.clear();
    }
  } restore{*this};
  for (auto& slot : current_) {
    RoutineEntry& e = *slot;
    if (e.cancelled) continue;
    const bool due =
        e.byFrame ? frame >= e.wakeFrame
                  : (frame >= e.wakeFrame && lanes_.now(e.waitLane) + kTimeEpsilon >= e.wake);
    if (!due) continue;
    if (!Resume(e, frame)) slot.reset();
  }
}

void Scheduler::Tick(std::uint64_t frame) {
  TickCalls();
  TickRoutines(frame);
}

}  // namespace gm
