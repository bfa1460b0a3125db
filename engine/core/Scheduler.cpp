/*
 * Drives coroutines and delayed calls from one task list kept in start order, with an index by
 * owner that points into it. A suspending coroutine records its wait in its own promise; RunDue
 * follows the child links to the innermost one, tests that wait and resumes it. Stopping a task
 * marks it and releases its coroutine unless that is executing. The entry itself stays until
 * nothing is running, so a callback can start or stop tasks while the list is being walked.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Component.h"

namespace engine {

namespace {

Scheduler& SchedulerOf(Routine::Handle h) {
  // StartRoutine sets the pointer on the outermost routine, and awaiting a child copies it down.
  assert(h.promise().scheduler && "a routine waits only when started by StartRoutine");
  return *h.promise().scheduler;
}

}  // namespace

void WaitFrame::await_suspend(Routine::Handle h) const {
  auto& wait = h.promise().wait;
  // The frame number is what keeps WaitOver from ending the wait in the frame it began.
  wait = {RoutineWait::Kind::kFrame, SchedulerOf(h).time().FrameCount(), 0.0, {}};
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  const GameTime& t = SchedulerOf(h).time();
  h.promise().wait = {RoutineWait::Kind::kGameSeconds, t.FrameCount(), t.Now() + seconds, {}};
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  const GameTime& t = SchedulerOf(h).time();
  h.promise().wait = {RoutineWait::Kind::kRealSeconds, t.FrameCount(), t.RealNow() + seconds, {}};
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  h.promise().wait = {RoutineWait::Kind::kUntil, SchedulerOf(h).time().FrameCount(), 0.0,
                      condition};
}

Scheduler::~Scheduler() {
  Clear();
}

void Scheduler::StartRoutine(Component& owner, std::string name, Routine routine) {
  if (!routine.Valid()) return;
  auto task = std::make_unique<Task>();
  task->seq = nextSeq_++;
  task->owner = &owner;
  task->alive = Handle<Component>(&owner);
  task->name = std::move(name);
  task->routine = routine.Release();
  // Must be set before the first step, since the first wait reads the clock through it.
  task->routine.promise().scheduler = this;
  task->startFrame = time_.FrameCount();
  // The task is listed before it runs, so its first stretch can already be found, or stopped, by
  // name.
  StepRoutine(Add(std::move(task)));
}

Scheduler::Task& Scheduler::Add(std::unique_ptr<Task> task) {
  Task& ref = *task;
  byOwner_[ref.owner].push_back(&ref);
  tasks_.push_back(std::move(task));
  return ref;
}

const std::vector<Scheduler::Task*>& Scheduler::TasksOf(const Component& owner) const {
  // A shared empty list lets callers loop over the returned reference without a special case.
  static const std::vector<Task*> none;
  const auto it = byOwner_.find(&owner);
  return it == byOwner_.end() ? none : it->second;
}

void Scheduler::StepRoutine(Task& task) {
  Routine::Handle leaf = task.routine;
  while (leaf.promise().child)
    leaf = leaf.promise().child;
  // Clears the old wait before resuming; the coroutine may record a new one before control
  // returns.
  leaf.promise().wait = {};
  task.running = true;
  ++running_;
  leaf.resume();
  --running_;
  task.running = false;
  if (task.stopped || task.routine.done()) {
    // Read before Finish, which destroys the promise holding it. An exception in a child reaches
    // this point by being rethrown in each awaiting parent.
    const std::exception_ptr error = task.routine.done() ? task.routine.promise().error : nullptr;
    Finish(task);
    // A routine that threw has ended; the rest of the game goes on.
    if (error) HandleEscapedException(*task.owner, "routine " + task.name, error);
  }
}

void Scheduler::Finish(Task& task) {
  task.stopped = true;
  // A coroutine must not be destroyed while it executes. One that stops itself is only marked
  // here, and StepRoutine finishes it after resume returns.
  if (task.routine && !task.running) {
    task.routine.destroy();
    task.routine = {};
  }
  task.call = nullptr;
  needsCompact_ = true;
}

void Scheduler::StopRoutine(const Component& owner, std::string_view name) {
  for (Task* task : TasksOf(owner)) {
    // Finish leaves the owner's list unchanged, so calling it inside this loop keeps the iteration
    // valid.
    if (task->isRoutine && !task->stopped && task->name == name) Finish(*task);
  }
}

void Scheduler::StopAllRoutines(const Component& owner) {
  for (Task* task : TasksOf(owner)) {
    if (task->isRoutine && !task->stopped) Finish(*task);
  }
}

bool Scheduler::IsRoutineRunning(const Component& owner, std::string_view name) const {
  const auto& tasks = TasksOf(owner);
  return std::any_of(tasks.begin(), tasks.end(), [&](const Task* task) {
    return task->isRoutine && !task->stopped && task->name == name;
  });
}

void Scheduler::Invoke(Component& owner, std::string name, float delay, float rate,
                       std::function<void()> call) {
  auto task = std::make_unique<Task>();
  task->seq = nextSeq_++;
  task->owner = &owner;
  task->alive = Handle<Component>(&owner);
  task->name = std::move(name);
  task->isRoutine = false;
  // A negative delay counts as zero, and even then RunDue does not fire the call in the frame it
  // was added.
  task->due = time_.Now() + std::max(0.0f, delay);
  task->rate = rate;
  task->startFrame = time_.FrameCount();
  task->call = std::move(call);
  Add(std::move(task));
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
  for (Task* task : TasksOf(owner)) {
    if (!task->isRoutine && !task->stopped && task->name == name) Finish(*task);
  }
}

void Scheduler::CancelAllInvokes(const Component& owner) {
  for (Task* task : TasksOf(owner)) {
    if (!task->isRoutine && !task->stopped) Finish(*task);
  }
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
  const auto& tasks = TasksOf(owner);
  return std::any_of(tasks.begin(), tasks.end(), [&](const Task* task) {
    return !task->isRoutine && !task->stopped && task->name == name;
  });
}

void Scheduler::Clear() {
  for (auto& task : tasks_)
    Finish(*task);
  // While a step or RunDue is active, references to tasks are in use, so the entries stay and a
  // later Compact removes them.
  if (running_ == 0) {
    tasks_.clear();
    byOwner_.clear();
  }
}

bool Scheduler::WaitOver(const RoutineWait& wait) const {
  if (wait.frame >= time_.FrameCount() && wait.kind != RoutineWait::Kind::kNone) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::kNone:
    case RoutineWait::Kind::kFrame:
      return true;
    case RoutineWait::Kind::kGameSeconds:
      // A wait of 0.5 s begun at 1.0 is due at 1.5 and already ends at 1.4999995.
      return time_.Now() + kTimeEpsilon >= wait.due;
    case RoutineWait::Kind::kRealSeconds:
      return time_.RealNow() + kTimeEpsilon >= wait.due;
    case RoutineWait::Kind::kUntil:
      // An empty condition counts as met.
      return !wait.until || wait.until();
  }
  return true;
}

void Scheduler::RunDue() {
  ++running_;
  // Tasks started while this runs are not looked at before the next frame.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Tasks are held by pointer, so this reference survives growth of the list during a callback.
    Task& task = *tasks_[i];
    if (task.stopped) continue;
    if (!task.alive) {
      Finish(task);
      continue;
    }
    if (task.isRoutine) {
      Routine::Handle leaf = task.routine;
      while (leaf.promise().child)
        leaf = leaf.promise().child;
      if (WaitOver(leaf.promise().wait)) StepRoutine(task);
      continue;
    }
    if (task.startFrame >= time_.FrameCount()) continue;
    // A repeating call whose rate is shorter than a frame fires once per period that elapsed,
    // but never more than a handful of times in one frame.
    for (int fired = 0; fired < 16 && !task.stopped && time_.Now() + kTimeEpsilon >= task.due;
         ++fired) {
      if (task.rate > 0.0) {
        // Steps from the due time rather than from now, so the rhythm does not drift. With due
        // 1.0, rate 0.1 and now 1.35, the call fires four times and due becomes 1.4. Periods
        // beyond the limit of 16 stay owed to the next frame.
        task.due += task.rate;
      } else {
        // Marked before the call runs, so IsInvoking no longer counts it and the callback can
        // schedule itself again under the same name.
        task.stopped = true;
        needsCompact_ = true;
      }
      // Cancelling clears the stored function; the copy keeps the one being executed alive.
      auto call = task.call;  // the call may cancel itself
      if (!call) continue;
      // The callback's name is made only when it is needed, not on every call.
      try {
        call();
      } catch (...) {
        HandleEscapedException(*task.owner, "call " + task.name, std::current_exception());
      }
    }
  }
  --running_;
  if (running_ == 0 && needsCompact_) Compact();
}

void Scheduler::Compact() {
  for (auto& task : tasks_) {
    if (!task->stopped || task->running) continue;
    if (task->routine) {
      task->routine.destroy();
      task->routine = {};
    }
    const auto it = byOwner_.find(task->owner);
    if (it == byOwner_.end()) continue;
    // The index entry goes before the task itself is freed below, or it would dangle. The owner
    // pointer serves only as a key here.
    std::erase(it->second, task.get());
    if (it->second.empty()) byOwner_.erase(it);
  }
  std::erase_if(tasks_, [](const auto& task) { return task->stopped && !task->running; });
  needsCompact_ = false;
}

std::size_t Scheduler::RoutineCount() const {
  return static_cast<std::size_t>(std::count_if(
      tasks_.begin(), tasks_.end(), [](const auto& t) { return t->isRoutine && !t->stopped; }));
}

}  // namespace engine
