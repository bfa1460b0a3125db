#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/Options.h"
#include "app/Session.h"
#include "engine/audio/AudioSystem.h"

// Start-up of the windowed game to its first shown frame: the video system, the window and its
// renderer, the content and the scene, and the first frame drawn and presented. They need a
// display (DISPLAY, a real one or Xvfb) and skip without one. "With sound" runs SDL's disk
// audio driver, which takes sound like a device does, so the music is made as on a machine
// with speakers. The program's own start (loading it and its libraries, up to main) is the
// separate ProgramStart figure; the two add up to the time from the process start. SceneLoad is
// the share of the content and the scene alone.

namespace {

castle::Options Windowed() {
  castle::Options options;
  options.dataDir = std::filesystem::temp_directory_path() / "castle-start-bench";
  std::filesystem::remove_all(*options.dataDir);
  return options;
}

void FirstFrame(benchmark::State& state, const char* audioDriver) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (set DISPLAY, e.g. to an Xvfb server)");
    return;
  }
  setenv("SDL_AUDIODRIVER", audioDriver, 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  bool sound = false;
  for (auto _ : state) {
    state.PauseTiming();
    const castle::Options options = Windowed();
    state.ResumeTiming();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      state.SkipWithError(SDL_GetError());
      return;
    }
    {
      castle::Session session(options);
      session.world().Frame(1.0 / 60.0);
      sound = session.world().GetSystem<engine::AudioSystem>()->HasDevice();
      state.PauseTiming();
    }
    SDL_Quit();
    state.ResumeTiming();
  }
  state.counters["sound"] = sound ? 1.0 : 0.0;
}

void FirstFrameWithoutSound(benchmark::State& state) {
  FirstFrame(state, "dummy");
}
BENCHMARK(FirstFrameWithoutSound)->Unit(benchmark::kMillisecond)->Iterations(10);

void FirstFrameWithSound(benchmark::State& state) {
  FirstFrame(state, "disk");
}
BENCHMARK(FirstFrameWithSound)->Unit(benchmark::kMillisecond)->Iterations(10);

// The content read and the battle scene built and woken, as the first frame needs them, without
// a window: the part of the start-up that the scene's size and its content files decide.
void SceneLoad(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (auto _ : state) {
    state.PauseTiming();
    castle::Options options = Windowed();
    options.headless = true;
    state.ResumeTiming();
    {
      castle::Session session(options);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  unsetenv("SDL_VIDEODRIVER");
}
BENCHMARK(SceneLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

// The game's program started and ended before it does anything: `castle-defence --version`.
void ProgramStart(benchmark::State& state) {
  for (auto _ : state) {
    const pid_t child = fork();
    if (child == 0) {
      execl(CASTLE_BINARY, CASTLE_BINARY, "--version", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("cannot run the game");
  }
}
BENCHMARK(ProgramStart)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
