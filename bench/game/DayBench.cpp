#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/Options.h"
#include "app/Session.h"
#include "game/flow/eventManger.h"
#include "game/flow/gameManger.h"
#include "game/monsters/effectDel.h"
#include "game/monsters/spawnManger.h"
#include "game/persistence/CurrentInfo.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A headless battle whose castle holds out, with releases fast enough to keep the monster cap
// full all day, and the soldier and both pets equipped.
struct Battle {
  Battle() : session(Make()) {
    engine::World& world = session.world();
    world.Frame(kFrame);
    game::gameManger& gm = *game::gameManger::instance;
    gm.saveInfo->data.level[2] = 1000;
    // A lightning soldier (balls, chains and strikes) and both pets fight beside the heroes.
    gm.SoldierOnOff("soldier9");
    gm.PetOnOff("petg0");
    gm.PetOnOff("pets6");
    game::spawnManger::instance->spawnTime = 0.05f;
    game::eventManger::instance->GameStart();
  }
  static castle::Options Make() {
    castle::Options options;
    options.headless = true;
    options.dataDir = std::filesystem::temp_directory_path() / "castle-bench";
    std::filesystem::remove_all(*options.dataDir);
    return options;
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0); ++i)
      session.world().Frame(kFrame);
  }
  // Keeps 60 effects alive, as a busy battle has them.
  void FillEffects() {
    auto& spawner = *game::spawnManger::instance;
    while (spawner.LiveEffects() < game::spawnManger::kMaxEffects) {
      const std::size_t before = spawner.LiveEffects();
      spawner.DamageEffect("cri", 35, 3.0f, 1.0f, 12.0f, false);
      if (spawner.LiveEffects() == before) break;
      spawner.effectObjList.back()->GetComponent<game::effectDel>()->coolTime = 1e6f;
    }
  }
  castle::Session session;
};

// One frame of updates and physics (no drawing) with 50 monsters and 60 effects alive.
void FrameAtTheCap(benchmark::State& state) {
  Battle battle;
  battle.Seconds(5.0);
  battle.FillEffects();
  for (auto _ : state)
    battle.session.world().Frame(kFrame);
  state.counters["monsters"] = static_cast<double>(game::spawnManger::instance->LiveMonsters());
  state.counters["effects"] = static_cast<double>(game::spawnManger::instance->LiveEffects());
}
BENCHMARK(FrameAtTheCap)->Unit(benchmark::kMicrosecond);

// A whole 90 s day at the cap; "share" is the real time it took over the game time it played.
void WholeDayAtTheCap(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Battle battle;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    battle.Seconds(92.0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["share"] = seconds / 92.0;
    state.counters["monsters"] = static_cast<double>(game::spawnManger::instance->LiveMonsters());
  }
}
BENCHMARK(WholeDayAtTheCap)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
