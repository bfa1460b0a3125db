#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/Options.h"
#include "app/Session.h"
#include "bench/TempFolder.h"

// Start-up of the windowed game to its first shown frame, from the moment its process is
// started: the program and its libraries loaded, the video system, the window and its renderer,
// the content and the scene, and the first frame drawn and presented. The game is run as a
// player runs it, with CASTLE_START_MARKS naming a file where it notes when each step ended and
// then quits; the benchmark's time is that of its first frame, and the steps are counters in
// milliseconds from the start (`cpu`: the game's processor time by then). They need a display
// (DISPLAY, a real one or Xvfb) and skip without one. "With sound" runs SDL's disk audio driver,
// which takes sound like a device does, so the music is made as on a machine with speakers.
// SceneLoad is the share of the content and the scene alone.

namespace {

castle::Options Windowed(const bench::TempFolder& data) {
  castle::Options options;
  options.dataDir = data.path();
  return options;
}

// The game built beside the benchmark, or another build of it named by CASTLE_GAME (to compare
// two builds with the same benchmark).
const char* GameBinary() {
  const char* other = std::getenv("CASTLE_GAME");
  return other ? other : CASTLE_BINARY;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The marks of one run, by name, in seconds of the steady clock; empty when the game failed.
// `started` is when the program was started, after the last run's files were removed.
std::map<std::string, double> RunToFirstFrame(const char* binary,
                                              const std::filesystem::path& dataDir,
                                              const std::filesystem::path& marks, double& started) {
  std::filesystem::remove_all(dataDir);
  std::filesystem::remove(marks);
  const std::string dataArg = dataDir.string();
  started = SteadySeconds();
  const pid_t child = fork();
  if (child == 0) {
    setenv("CASTLE_START_MARKS", marks.c_str(), 1);
    // The game's log goes to its file only; the benchmark's output stays readable.
    if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(127);
    execl(binary, binary, "--data-dir", dataArg.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::map<std::string, double> out;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return out;
  std::ifstream in(marks);
  std::string name;
  double seconds = 0.0;
  while (in >> name >> seconds)
    out[name] = seconds;
  return out;
}

void FirstFrame(benchmark::State& state, const char* audioDriver,
                const char* binary = GameBinary()) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (set DISPLAY, e.g. to an Xvfb server)");
    return;
  }
  setenv("SDL_AUDIODRIVER", audioDriver, 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  // A folder of its own, so that benchmarks run side by side keep apart.
  const bench::TempFolder run("castle-start-bench");
  const std::filesystem::path dataDir = run.path() / "data";
  const std::filesystem::path marksFile = run.path() / "marks.txt";
  std::map<std::string, double> sums;
  for (auto _ : state) {
    double started = 0.0;
    const std::map<std::string, double> marks =
        RunToFirstFrame(binary, dataDir, marksFile, started);
    if (!marks.contains("frame")) {
      state.SkipWithError("the game did not show its first frame");
      return;
    }
    // The first picture in the window (the logo, shown while the scene is built when the
    // display is ready before the scene), or else the first frame.
    const auto shown = marks.find("shown");
    state.SetIterationTime((shown != marks.end() ? shown->second : marks.at("frame")) - started);
    for (const auto& [name, seconds] : marks)
      sums[name] += name == "cpu" ? seconds : seconds - started;
  }
  for (const auto& [name, seconds] : sums)
    state.counters[name] = benchmark::Counter(seconds * 1000.0 / state.iterations());
  unsetenv("SDL_AUDIODRIVER");
}

void FirstFrameWithoutSound(benchmark::State& state) {
  FirstFrame(state, "dummy");
}
BENCHMARK(FirstFrameWithoutSound)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

void FirstFrameWithSound(benchmark::State& state) {
  FirstFrame(state, "disk");
}
BENCHMARK(FirstFrameWithSound)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// The floor under the two above on this machine and display: a program of SDL alone that opens
// the same window and presents one cleared frame (bench/start/BareWindow.cpp).
void FirstFrameBareWindow(benchmark::State& state) {
  FirstFrame(state, "dummy", BARE_WINDOW_BINARY);
}
BENCHMARK(FirstFrameBareWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// The content read and the battle scene built and woken, as the first frame needs them, without
// a window: the part of the start-up that the scene's size and its content files decide.
void SceneLoad(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (auto _ : state) {
    state.PauseTiming();
    {
      const bench::TempFolder data("castle-start-bench");
      castle::Options options = Windowed(data);
      options.headless = true;
      state.ResumeTiming();
      {
        castle::Session session(options);
        state.PauseTiming();
      }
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
      execl(GameBinary(), GameBinary(), "--version", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("cannot run the game");
  }
}
BENCHMARK(ProgramStart)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
