#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameTime.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// Runs the named routines and repeating calls of every component. Everything due in a frame runs
// in the order it was started, routines and calls alike.
class Scheduler {
 public:
  explicit Scheduler(const GameTime& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Starts the routine and runs it at once up to its first wait.
  void StartRoutine(Component& owner, std::string name, Routine routine);
  // Stops every running routine of that name on that owner.
  void StopRoutine(const Component& owner, std::string_view name);
  void StopAllRoutines(const Component& owner);
  bool IsRoutineRunning(const Component& owner, std::string_view name) const;

  // A call after delay seconds of game time, then every rate seconds if rate > 0.
  void Invoke(Component& owner, std::string name, float delay, float rate,
              std::function<void()> call);
  void CancelInvoke(const Component& owner, std::string_view name);
  void CancelAllInvokes(const Component& owner);
  bool IsInvoking(const Component& owner, std::string_view name) const;

  // Stops everything: used when a scene is unloaded.
  void Clear();

  // Resumes every routine whose wait is over and fires every due call.
  void RunDue();

  std::size_t RoutineCount() const;

  // Tolerance for time comparisons, so that sums of frame durations that fall a hair short of a
  // wait still end it on the frame a player would expect.
  static constexpr double kTimeEpsilon = 1e-6;

  const GameTime& time() const { return time_; }

 private:
  struct Task {
    std::uint64_t seq = 0;
    const Component* owner = nullptr;
    Handle<Component> alive;
    std::string name;
    bool isRoutine = true;
    Routine::Handle routine;
    double due = 0.0;
    double rate = 0.0;
    std::uint64_t startFrame = 0;
    std::function<void()> call;
    bool stopped = false;
    bool running = false;
  };

  bool WaitOver(const RoutineWait& wait) const;
  void StepRoutine(Task& task);
  void Finish(Task& task);
  void Compact();
  Task& Add(std::unique_ptr<Task> task);
  // The owner's tasks, in the order they were started; nothing when it has none.
  const std::vector<Task*>& TasksOf(const Component& owner) const;

  const GameTime& time_;
  std::vector<std::unique_ptr<Task>> tasks_;
  // tasks_ by owner, so that stopping a routine by name looks at that owner's few tasks only.
  std::unordered_map<const Component*, std::vector<Task*>> byOwner_;
  std::uint64_t nextSeq_ = 1;
  int running_ = 0;
  bool needsCompact_ = false;
};

}  // namespace engine
