#include <benchmark/benchmark.h>

#include "bench/game/Battle.h"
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
  for (auto _ : state) {
    battle.session.world().Frame(kFrame);
    render.Draw();
  }
  state.counters["monsters"] = static_cast<double>(battle.Monsters());
  state.counters["effects"] = static_cast<double>(battle.Effects());
  state.counters["sprites"] = static_cast<double>(render.DrawnSprites());
}
BENCHMARK(DrawnBattleFrameAtTheCap)->Unit(benchmark::kMillisecond);

}  // namespace
