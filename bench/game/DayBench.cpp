#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/game/Battle.h"

namespace {

using bench::Battle;
using bench::kFrame;

// One frame of updates and physics (no drawing) with 50 monsters and 60 effects alive.
void FrameAtTheCap(benchmark::State& state) {
  Battle battle;
  battle.Seconds(5.0);
  battle.FillEffects();
  for (auto _ : state)
    battle.session.world().Frame(kFrame);
  state.counters["monsters"] = static_cast<double>(battle.Monsters());
  state.counters["effects"] = static_cast<double>(battle.Effects());
}
BENCHMARK(FrameAtTheCap)->Unit(benchmark::kMicrosecond);

// A whole 90 s day at the cap; "share" is the real time it took over the game time it played,
// "monsters" the fewest alive over the second half of the day, while the releases ran.
void WholeDayAtTheCap(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Battle battle;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    std::size_t fewest = game::spawnManger::kMaxMonsters;
    constexpr int kFrames = 92 * 60;
    for (int i = 0; i < kFrames; ++i) {
      battle.session.world().Frame(kFrame);
      if (i >= 45 * 60 && i < 90 * 60) fewest = std::min(fewest, battle.Monsters());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["share"] = seconds / 92.0;
    state.counters["monsters"] = static_cast<double>(fewest);
  }
}
BENCHMARK(WholeDayAtTheCap)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
