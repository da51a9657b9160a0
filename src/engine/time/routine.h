#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace gm {

// A timed routine: a C++20 coroutine that a component starts by name. It runs at once until
// its first wait; waits count the time of its component's lane (game time unless the type
// names another), so a time scale of 0 holds it.
class Routine {
 public:
  struct promise_type {
    enum class Wait { kNone, kSeconds, kFrame };
    Wait wait = Wait::kNone;
    float seconds = 0;
    // The lane the wait counts on; none means the owner's.
    int lane = -1;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
};

// co_await WaitSeconds{s}: resume once s seconds have passed on the owner's lane (never in the
// same frame, even for s = 0); WaitSeconds{s, lane} counts them on another lane.
struct WaitSeconds {
  float seconds;
  int lane = -1;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::kSeconds;
    h.promise().seconds = seconds;
    h.promise().lane = lane;
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame, whatever the time scale.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::kFrame;
  }
  void await_resume() const noexcept {}
};

}  // namespace gm
