#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Results that wait for the main loop. A provider pushes a call when a request ends and runs
// them all in DeliverCallbacks; calls pushed while running wait for the next delivery, so a
// callback that asks again never re-enters its own delivery.
class CallbackQueue {
 public:
  void Push(std::function<void()> call) { calls_.push_back(std::move(call)); }
  void RunAll() {
    std::vector<std::function<void()>> due;
    due.swap(calls_);
    for (auto& call : due)
      call();
  }
  bool Empty() const { return calls_.empty(); }

 private:
  std::vector<std::function<void()>> calls_;
};

}  // namespace engine
