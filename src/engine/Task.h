#pragma once
// Timed sequences: C++20 coroutines owned by the component that starts them.
//
//   Task Blink() { co_await Seconds(0.5); Hide(); co_await EndOfFrame(); ... }
//   StartCoroutine(Blink());
//
// A sequence runs at once up to its first wait; the scene resumes it on the main
// thread in the frame's sequence phase (time waits and conditions) or after drawing
// (end of frame). Destroying the owner destroys the sequence's frame.

#include <coroutine>
#include <functional>
#include <utility>

#include "engine/GameTime.h"

namespace velkora::engine {

class Scene;

class Task {
 public:
  enum class WaitKind { None, Time, EndOfFrame, Condition };

  struct promise_type {
    Scene* scene = nullptr;
    WaitKind wait = WaitKind::None;
    Ticks wake_at = 0;
    std::function<bool()> condition;

    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

/// Waits a span of game time; 0 or less resumes in the same frame's sequence phase.
struct Seconds {
  explicit Seconds(double s) : ticks(SecondsToTicks(s)) {}
  Ticks ticks;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits until the current frame has been drawn.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept {
    h.promise().wait = Task::WaitKind::EndOfFrame;
  }
  void await_resume() const noexcept {}
};

/// Waits until `condition` is true, checked once per frame in the sequence phase.
/// Build it as a named local (`WaitUntil ready(...); co_await ready;`): GCC 12 may
/// destroy a temporary lambda inside a co_await expression twice.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Task::Handle h) {
    h.promise().wait = Task::WaitKind::Condition;
    h.promise().condition = std::move(condition);
  }
  void await_resume() const noexcept {}
};

}  // namespace velkora::engine
