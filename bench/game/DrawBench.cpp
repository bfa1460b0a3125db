#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/game/Battle.h"
#include "engine/render/PictureCache.h"
#include "engine/render/RenderSystem.h"

namespace {

using bench::Battle;
using bench::kFrame;

// A drawn frame of the battle at the cap with the software renderer: the scenery, the castle,
// the heroes, 50 monsters, 60 damage numbers and the interface, after the frames that
// rasterised their pictures. "draw" is one frame's update and drawing; "sprites" what it drew.
void DrawnBattleFrameAtTheCap(benchmark::State& state) {
  Battle battle("castle-draw-bench");
  battle.Seconds(5.0);
  battle.FillEffects();
  auto& render = *battle.session.world().GetSystem<engine::RenderSystem>();
  for (int i = 0; i < 30; ++i) {
    battle.session.world().Frame(kFrame);
    render.Draw();
  }
  const std::size_t madeBefore = render.pictures().MadeCount();
  for (auto _ : state) {
    battle.session.world().Frame(kFrame);
    render.Draw();
  }
  // Textures made per frame once warm: animated pictures and angles not seen before.
  state.counters["made"] =
      benchmark::Counter(static_cast<double>(render.pictures().MadeCount() - madeBefore),
                         benchmark::Counter::kAvgIterations);
  state.counters["textures"] = static_cast<double>(render.pictures().TextureCount());
  state.counters["monsters"] = static_cast<double>(battle.Monsters());
  state.counters["effects"] = static_cast<double>(battle.Effects());
  state.counters["sprites"] = static_cast<double>(render.DrawnSprites());
}
BENCHMARK(DrawnBattleFrameAtTheCap)->Unit(benchmark::kMillisecond);

// A busy battle played and drawn whole, frame by frame, for 20 s from the start of the day, with
// the releases, the deaths and the first pictures of each monster on the way: "slowest" is the
// slowest frame (ms) and "over" how many frames took longer than a 60 Hz frame.
void BusyBattleFrames(benchmark::State& state) {
  double slowest = 0.0;
  int over = 0;
  std::size_t monsters = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Battle battle("castle-busy-bench", true);
    auto& render = *battle.session.world().GetSystem<engine::RenderSystem>();
    state.ResumeTiming();
    for (int i = 0; i < 20 * 60; ++i) {
      const auto start = std::chrono::steady_clock::now();
      battle.session.world().Frame(kFrame);
      render.Draw();
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      slowest = std::max(slowest, ms);
      over += ms > 1000.0 * kFrame ? 1 : 0;
    }
    monsters = battle.Monsters();
  }
  state.counters["slowest"] = slowest;
  state.counters["over"] = over;
  state.counters["monsters"] = static_cast<double>(monsters);
}
BENCHMARK(BusyBattleFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
