/*
 * Times the engine's frame step on worlds with next to nothing to do. Each benchmark registers a
 * scene, loads it at once and then advances it by 1/60 s per iteration, with the set-up outside
 * the timing.
 */
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

class Idle final : public engine::Behaviour<Idle> {
 public:
  void Start() override { StartRoutine("Idle", Loop()); }

 private:
  // 1000 s is 60,000 frames of 1/60 s, so nearly every timed frame finds the routine still
  // waiting.
  engine::Routine Loop() {
    for (;;)
      co_await engine::WaitSeconds{1000.0f};
  }
};

void EmptyFrame(benchmark::State& state) {
  engine::World world;
  world.RegisterScene("empty", [](engine::World& w) { w.CreateObject("Main Camera"); });
  world.LoadSceneNow("empty");
  for (auto _ : state)
    world.Frame(1.0 / 60.0);
}
BENCHMARK(EmptyFrame);

// A frame with 1,000 routines that are all waiting: the cost of checking who is due.
void ThousandWaitingRoutines(benchmark::State& state) {
  engine::World world;
  world.RegisterScene("waiting", [](engine::World& w) {
    for (int i = 0; i < 1000; ++i)
      w.CreateObject("Waiter").AddComponent<Idle>();
  });
  world.LoadSceneNow("waiting");
  world.Frame(1.0 / 60.0);
  for (auto _ : state)
    world.Frame(1.0 / 60.0);
  state.counters["routines"] = static_cast<double>(world.scheduler().RoutineCount());
}
BENCHMARK(ThousandWaitingRoutines);

}  // namespace
