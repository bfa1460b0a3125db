/*
 * Plays the game without a window at a fixed frame length, carries out a timed script on the way,
 * and writes the final picture and state dump. RunHeadless checks the options' files, the script
 * and the outputs it names before it builds a session, so those mistakes are reported before the
 * game starts. The loop then alternates due actions with frames, and one tick count drives both
 * the script's times and the end of the run. Dump collects the state for the end of the run and
 * for a script's dump line alike.
 */
#include "app/Runner.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ControlDriver.h"
#include "app/Script.h"
#include "app/Session.h"
#include "engine/platform/Files.h"
#include "engine/render/PictureCache.h"
#include "engine/render/RenderSystem.h"

namespace castle {

namespace {

constexpr double kDefaultHeadlessSeconds = 10.0;

// Prints the detailed reason to `err` itself and returns only success or failure, which is why a
// script's dump action adds just a short problem of its own.
bool WriteDump(engine::World& world, double runSeconds, const std::filesystem::path& file,
               std::ostream& err) {
  const std::string text = Dump(world, runSeconds).dump(2) + "\n";
  std::string error;
  if (!engine::files::Write(engine::files::Owner::kPlayer, file, text, &error)) {
    err << "cannot write the dump: " << error << "\n";
    return false;
  }
  return true;
}

class Headless {
 public:
  Headless(const Options& options, std::vector<ScriptAction> actions, std::ostream& err)
      : options_(options), actions_(std::move(actions)), err_(err), session_(options) {
    controls_ = MakeControlDriver(session_.world());
  }

  int Run() {
    engine::World& world = session_.world();
    const double frame = 1.0 / options_.fps;
    const double end = options_.seconds.value_or(kDefaultHeadlessSeconds);
    // The small allowance keeps rounding in the division from adding a frame. At 60 frames per
    // second and 10 seconds, frames run for ticks 0 to 599 and the loop ends at tick 600.
    while (ScriptTime() + 1e-9 < end && !quit_ && !session_.platform().QuitRequested()) {
      // A failed action leaves the run at once: no ApplicationQuit, final screenshot or final dump
      // follows.
      if (int status = RunDueActions(); status >= 0) return status;
      if (quit_) break;
      // While paused only the frame is skipped. The ticks and the manual clock go on, otherwise
      // the time of a later resume line would never come.
      if (!paused_) world.Frame(frame);
      ++ticks_;
      if (auto* clock = session_.manualClock()) clock->Advance(frame);
    }
    if (!quit_) {
      // The loop stops before it plays actions timed at the very end, so they run here, after the
      // last frame. In a run of 0 seconds this is the only place where actions at time 0 are
      // played.
      if (int status = RunDueActions(); status >= 0) return status;
    }
    // A one-shot export or import has done its work in the start-up; a quit save would
    // rewrite the save and rotate its backup.
    if (!IsOneShot(options_)) world.ApplicationQuit();
    // Comes before the dump because taking a picture can create the render system, and the dump
    // has its "render" section only when there is one.
    if (options_.screenshot) {
      if (std::string problem = controls_->Screenshot(*options_.screenshot); !problem.empty()) {
        err_ << "--screenshot: " << problem << "\n";
        return kExitFailure;
      }
    }
    if (options_.dump && !WriteDump(world, ScriptTime(), *options_.dump, err_)) return kExitFailure;
    return kExitOk;
  }

 private:
  // The run's own clock, as a player's hand counts: frames played or spent paused, whatever the
  // game's time scale (0 in a paused battle, 0.5 while the castle falls).
  double ScriptTime() const { return static_cast<double>(ticks_) / options_.fps; }

  // Runs every action that is due; returns an exit status when the run must stop, else -1.
  int RunDueActions() {
    // `next_` only moves forward, so the actions must be in time order, which ParseScript
    // enforces. Several actions due at the same tick run in file order before the next frame, and
    // the allowance stops rounding from delaying one by a frame.
    while (next_ < actions_.size() && actions_[next_].at <= ScriptTime() + 1e-9) {
      const ScriptAction& action = actions_[next_++];
      if (std::string problem = Perform(action); !problem.empty()) {
        err_ << "script line " << action.line << ": " << problem << "\n";
        return kExitUsage;
      }
      // Actions after a quit stay unplayed, even those due at the same time.
      if (quit_) return -1;
    }
    return -1;
  }

  // Carries out one action and returns the problem, or "" when it is done. Objects are looked up
  // when the action is due, so a path need only exist and be visible at that moment.
  std::string Perform(const ScriptAction& a) {
    using K = ScriptAction::Kind;
    engine::World& world = session_.world();
    auto control = [&](engine::GameObject*& out) -> std::string {
      out = world.Find(a.path);
      if (!out) return "no object at \"" + a.path + "\"";
      if (!out->activeInHierarchy()) return "the object \"" + a.path + "\" is hidden";
      return "";
    };
    engine::GameObject* target = nullptr;
    switch (a.kind) {
      case K::kClick:
        if (auto e = control(target); !e.empty()) return e;
        return controls_->Click(*target);
      case K::kToggle:
        if (auto e = control(target); !e.empty()) return e;
        return controls_->Toggle(*target, a.on);
      case K::kSlider:
        if (auto e = control(target); !e.empty()) return e;
        return controls_->Slide(*target, a.value);
      case K::kBack:
        return controls_->Back();
      case K::kKey:
        // A tap is neither kUp nor kDown, so both flags come out true; kDown gives only the first
        // and kUp only the second.
        return controls_->Key(a.path, a.press != ScriptAction::Press::kUp,
                              a.press != ScriptAction::Press::kDown);
      case K::kPause:
        // The world is told only when the state changes, so a second pause line in a row has no
        // effect; resume works the same way.
        if (!paused_) world.ApplicationPause(true);
        paused_ = true;
        return "";
      case K::kResume:
        if (paused_) world.ApplicationPause(false);
        paused_ = false;
        return "";
      case K::kClock:
        return AdvanceClock(a);
      case K::kScreenshot:
        return controls_->Screenshot(a.path);
      case K::kDump:
        return WriteDump(world, ScriptTime(), a.path, err_) ? "" : "the dump could not be written";
      case K::kQuit:
        quit_ = true;
        return "";
    }
    return "";
  }

  std::string AdvanceClock(const ScriptAction& a) {
    engine::ManualClock* clock = session_.manualClock();
    // In a session without a manual clock the action does nothing and does not count as an error.
    if (!clock) return "";
    // The parser has only limited the length of the jump. Whether it fits depends on where the
    // clock stands now, so it is tested again before the clock moves.
    if (!clock->CanAdvance(a.clockSeconds))
      return "the clock advance " + a.path + " leaves the years 1 to 9999";
    clock->Advance(a.clockSeconds);
    return "";
  }

  const Options& options_;
  std::vector<ScriptAction> actions_;
  std::ostream& err_;
  // Has to stay declared before `controls_`: members are destroyed in reverse order, and the
  // driver refers to this session's world.
  Session session_;
  std::unique_ptr<ControlDriver> controls_;
  std::size_t next_ = 0;
  // Counted in whole ticks and divided only when read, so rounding errors do not add up over a
  // long run.
  std::uint64_t ticks_ = 0;
  bool paused_ = false;
  bool quit_ = false;
};

}  // namespace

// `runSeconds`: the run's own clock, which script times count; the game's figures are in game
// time.
nlohmann::ordered_json Dump(engine::World& world, double runSeconds) {
  nlohmann::ordered_json live = world.liveFigures().Collect();
  live["run"] = {{"seconds", runSeconds},
                 {"gameSeconds", world.time().Now()},
                 {"timeScale", world.time().TimeScale()},
                 {"speed", world.Speed()}};
  if (auto* render = world.GetSystem<engine::RenderSystem>()) {
    // Of the last frame drawn (headless runs draw for their screenshots only).
    live["render"] = {{"renderer", render->RendererName()},
                      {"drawnSprites", render->DrawnSprites()},
                      {"hiddenSteps", render->HiddenSteps()},
                      {"textures", render->pictures().TextureCount()},
                      {"picturesMade", render->pictures().MadeCount()}};
  }
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // The record moves out of the live figures to the top level. Without one the key is still
  // written, as null, so readers can rely on it being there.
  if (live.contains("record")) {
    out["record"] = live["record"];
    live.erase("record");
  } else {
    out["record"] = nullptr;
  }
  out["live"] = std::move(live);
  out["log"] = world.log().Lines();
  return out;
}

int RunHeadless(const Options& options, std::ostream& /*out*/, std::ostream& err) {
  if (std::string problem = CheckOptionFiles(options); !problem.empty()) {
    err << problem << "\n";
    return kExitUsage;
  }
  std::vector<ScriptAction> actions;
  if (options.script) {
    const auto text = engine::files::ReadAll(*options.script);
    if (!text) {
      err << "--script: cannot read " << options.script->string() << "\n";
      return kExitUsage;
    }
    ScriptResult parsed = ParseScript(*text);
    if (!parsed.error.empty()) {
      err << options.script->string() << ": " << parsed.error << "\n";
      return kExitUsage;
    }
    actions = std::move(parsed.actions);
  }
  // Output paths are checked up front, so a bad folder on a late line does not cost a long run
  // first. Object paths have to wait, since they need the running scene.
  for (const ScriptAction& a : actions) {
    using K = ScriptAction::Kind;
    if (a.kind != K::kDump && a.kind != K::kScreenshot) continue;
    const char* what = a.kind == K::kDump ? "dump" : "screenshot";
    if (std::string problem = CheckOutputFile(what, a.path); !problem.empty()) {
      err << "script line " << a.line << ": " << problem << "\n";
      return kExitUsage;
    }
  }
  // The session is built in the constructor of `run`, so start-up errors are caught here along
  // with those of the run itself.
  try {
    Headless run(options, std::move(actions), err);
    return run.Run();
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return kExitFailure;
  }
}

}  // namespace castle
