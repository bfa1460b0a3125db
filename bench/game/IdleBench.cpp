#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "app/ControlDriver.h"
#include "app/Options.h"
#include "app/Session.h"
#include "bench/TempFolder.h"
#include "engine/core/World.h"

// The start screen in a window, as a player leaves it: the clouds, peaks and birds moving, the
// tree swaying, the heroes breathing, drawn with the software renderer as the window draws it
// (only what changed). One iteration is one 60 Hz frame; `share` is its processor time over the
// frame's 1/60 s in percent, the frames run back to back; `paced` the same with the frames on
// the window's 60 Hz beat, sleeping between them: the part of a core the idle window takes. It
// needs a display, as the start-up figures do. `IdleUpgradePanel` is the same for the upgrade
// panel opened over a battle 8 s into the first day.

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Presses the control at `path` as a tap would.
void Press(engine::World& world, const char* path) {
  if (engine::GameObject* control = world.Find(path))
    castle::MakeControlDriver(world)->Click(*control);
}

// Runs `setup` on the windowed game past its logo, then `run` (by default timing its frames
// as above).
template <class Setup, class Run>
void InWindow(benchmark::State& state, const char* folder, Setup&& setup, Run&& run) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (set DISPLAY, e.g. to an Xvfb server)");
    return;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The other windowed benchmarks of this program pick their renderer as the game does.
  const char* renderer = std::getenv("SDL_RENDER_DRIVER");
  const std::string before = renderer ? renderer : "";
  setenv("SDL_RENDER_DRIVER", "software", 1);
  const auto restore = [&] {
    if (renderer) {
      setenv("SDL_RENDER_DRIVER", before.c_str(), 1);
    } else {
      unsetenv("SDL_RENDER_DRIVER");
    }
  };
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    state.SkipWithError(SDL_GetError());
    restore();
    return;
  }
  {
    const bench::TempFolder data(folder);
    castle::Options options;
    options.dataDir = data.path();
    castle::Session session(options);
    // Past the logo, and long enough for every picture of the screen to be made.
    for (int i = 0; i < 3 * 60; ++i)
      session.world().Frame(kFrame);
    setup(session.world());
    run(state, session.world());
  }
  SDL_Quit();
  restore();
}

void TimeFrames(benchmark::State& state, engine::World& world) {
  const std::clock_t start = std::clock();
  for (auto _ : state)
    world.Frame(kFrame);
  const double cpu = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  state.counters["share"] = 100.0 * cpu / (static_cast<double>(state.iterations()) * kFrame);
  // The same frames on the window's beat, sleeping out the rest of each 1/60 s as the window
  // does: what the idle window costs, caches gone cold between frames included.
  const std::clock_t paced = std::clock();
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const auto seconds = [&] {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency);
  };
  double due = seconds();
  for (std::int64_t i = 0; i < state.iterations(); ++i) {
    world.Frame(kFrame);
    due += kFrame;
    if (const double early = due - seconds(); early > 0.0)
      SDL_Delay(static_cast<Uint32>(early * 1000.0));
  }
  state.counters["paced"] = 100.0 * static_cast<double>(std::clock() - paced) / CLOCKS_PER_SEC /
                            (static_cast<double>(state.iterations()) * kFrame);
}

template <class Setup>
void IdleWindow(benchmark::State& state, const char* folder, Setup&& setup) {
  InWindow(state, folder, std::forward<Setup>(setup), TimeFrames);
}

void IdleStartScreen(benchmark::State& state) {
  IdleWindow(state, "castle-idle-bench", [](engine::World&) {});
}
BENCHMARK(IdleStartScreen)->Unit(benchmark::kMillisecond)->Iterations(600);

void IdleUpgradePanel(benchmark::State& state) {
  IdleWindow(state, "castle-idle-panel-bench", [](engine::World& world) {
    Press(world, "Canvas/StartPanel");
    for (int i = 0; i < 8 * 60; ++i)
      world.Frame(kFrame);
    Press(world, "Canvas/UpgradeButton");
    // The panel's pictures are made and its opening has settled.
    for (int i = 0; i < 2 * 60; ++i)
      world.Frame(kFrame);
  });
}
BENCHMARK(IdleUpgradePanel)->Unit(benchmark::kMillisecond)->Iterations(600);

// Reads a "Vm...:" line of /proc/self/status in MiB, or 0 where there is none.
double StatusMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0)
      return std::strtod(line.c_str() + prefix.size(), nullptr) / 1024.0;
  return 0.0;
}

// The window's memory as a player uses it: the start, 8 s of battle, then the upgrade, relic
// and items panels opened for 2 s each and closed, and 20 s of battle after them. `peak` is the
// whole process's highest resident size (run it alone: the program's other benchmarks count),
// `afterPanels` the resident size once the last panel closed, `anon` and `file` its parts,
// `end` the resident size at the end.
void PanelsMemory(benchmark::State& state) {
  IdleWindow(state, "castle-panels-memory-bench", [&](engine::World& world) {
    const auto frames = [&](double seconds) {
      for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
        world.Frame(kFrame);
    };
    Press(world, "Canvas/StartPanel");
    frames(8);
    const char* panels[][2] = {{"Canvas/UpgradeButton", "Canvas/UpgradePanel/Close"},
                               {"Canvas/RelicButton", "Canvas/RelicPanel/Close"},
                               {"Canvas/ItemsButton", "Canvas/ItemsButton/ItemsPanel/Close"}};
    for (const auto& panel : panels) {
      Press(world, panel[0]);
      frames(2);
      Press(world, panel[1]);
      frames(1);
    }
    state.counters["afterPanels"] = StatusMiB("VmRSS");
    // What the resident size holds: the process's own memory (heap, pixels) and mapped files
    // (the program, its libraries, fonts).
    state.counters["anon"] = StatusMiB("RssAnon");
    state.counters["file"] = StatusMiB("RssFile");
    frames(20);
  });
  state.counters["peak"] = StatusMiB("VmHWM");
  state.counters["end"] = StatusMiB("VmRSS");
}
BENCHMARK(PanelsMemory)->Unit(benchmark::kMillisecond)->Iterations(60);

// The upgrade panel opened again over the battle, `state.range(0)` seconds after it was closed:
// 1 s finds its pictures kept, 8 s after the picture cache has let them go. One iteration is the
// press and the half second of frames after it, timed in processor time.
void ReopenPanel(benchmark::State& state) {
  const int wait = static_cast<int>(state.range(0));
  engine::World* game = nullptr;
  InWindow(
      state, "castle-reopen-bench",
      [&](engine::World& world) {
        Press(world, "Canvas/StartPanel");
        for (int i = 0; i < 8 * 60; ++i)
          world.Frame(kFrame);
        game = &world;
      },
      [&](benchmark::State& s, engine::World&) {
        for (auto _ : s) {
          s.PauseTiming();
          Press(*game, "Canvas/UpgradeButton");
          for (int i = 0; i < 60; ++i)
            game->Frame(kFrame);
          Press(*game, "Canvas/UpgradePanel/Close");
          for (int i = 0; i < wait * 60; ++i)
            game->Frame(kFrame);
          s.ResumeTiming();
          Press(*game, "Canvas/UpgradeButton");
          for (int i = 0; i < 30; ++i)
            game->Frame(kFrame);
          s.PauseTiming();
          Press(*game, "Canvas/UpgradePanel/Close");
          s.ResumeTiming();
        }
      });
}
BENCHMARK(ReopenPanel)
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
