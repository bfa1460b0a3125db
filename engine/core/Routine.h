#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/platform/Coroutine.h"

namespace engine {

class Scheduler;

// What a suspended routine waits for. A wait never ends in the frame it began.
struct RoutineWait {
  enum class Kind { kNone, kFrame, kGameSeconds, kRealSeconds, kUntil };
  Kind kind = Kind::kNone;
  std::uint64_t frame = 0;  // frame in which the wait began
  double due = 0.0;         // game or real time at which it ends
  std::function<bool()> until;
};

// A named timed routine is a C++20 coroutine returning Routine. It is started by
// Component::StartRoutine, which runs it at once up to its first wait, and resumed by the
// scheduler of the world. A routine may co_await another Routine to run it to its end first.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Scheduler* scheduler = nullptr;
    std::coroutine_handle<promise_type> parent;
    std::coroutine_handle<promise_type> child;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          auto parent = h.promise().parent;
          if (parent) {
            parent.promise().child = {};
            return parent;
          }
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return FinalAwaiter{};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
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

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it inside the caller until it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept {
    handle_.promise().parent = caller;
    handle_.promise().scheduler = caller.promise().scheduler;
    caller.promise().child = handle_;
    return handle_;
  }
  void await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits, used as `co_await WaitFrame{};`, `co_await WaitSeconds{0.5f};` and so on.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Seconds of game time: slowed by the time scale.
struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Seconds of real time: not affected by the time scale.
struct WaitRealSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Until the condition holds; checked once per frame from the next frame on.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
