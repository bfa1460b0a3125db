#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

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

// Runs `setup` on the windowed game past its logo, then times its frames as above.
template <class Setup>
void IdleWindow(benchmark::State& state, const char* folder, Setup&& setup) {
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
    const std::clock_t start = std::clock();
    for (auto _ : state)
      session.world().Frame(kFrame);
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
      session.world().Frame(kFrame);
      due += kFrame;
      if (const double early = due - seconds(); early > 0.0)
        SDL_Delay(static_cast<Uint32>(early * 1000.0));
    }
    state.counters["paced"] = 100.0 * static_cast<double>(std::clock() - paced) / CLOCKS_PER_SEC /
                              (static_cast<double>(state.iterations()) * kFrame);
  }
  SDL_Quit();
  restore();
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

}  // namespace
