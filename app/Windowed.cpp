#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "app/LogoHelper.h"
#include "app/Runner.h"
#include "app/Session.h"
#include "app/StartMarks.h"
#include "app/WindowEvents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Input.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Language.h"
#include "engine/platform/Page.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/MediaSystems.h"
#include "game/economy/uiManger.h"
#include "game/flow/soundManger.h"
#include "game/localization/TextBubble.h"

namespace castle {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Power saving covers the screen and mutes the game; it is drawn at a third of the rate.
constexpr double kPowerSavingFrameSeconds = 1.0 / 20.0;
// In the background nothing runs; the loop only looks for the way back this often.
constexpr int kBackgroundWaitMs = 50;
// How long the player is shown that the browser did not keep the progress.
constexpr float kStoreFailSeconds = 6.0f;

engine::RenderSystem& WindowFor(engine::World& world) {
  engine::RenderSystem* render = world.GetSystem<engine::RenderSystem>();
  if (!render) {
    engine::RenderOptions options;
    options.window = true;
    options.title = "Castle Defence";
    options.drawEveryFrame = true;
    options.accelerated = true;
    render = &engine::AddMediaSystems(world, options);
  }
  if (!render->window()) throw std::runtime_error("the game was set up without a window");
  render->SetDrawEveryFrame(true);
  return *render;
}

bool PowerSaving() {
  return game::soundManger::instance && game::soundManger::instance->powerOn;
}

class WindowedLoop {
 public:
  WindowedLoop(Session& session, engine::RenderSystem& render)
      : session_(session), render_(render), input_(session.world().GetSystem<engine::Input>()) {}

  void Run() {
    last_ = due_ = Seconds();
    ListenToPage();
    engine::RunFrameLoop([this] { return Step(); });
  }

 private:
  static double Seconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
  }

  // One frame, and how long to rest before the next; nothing once the game ends.
  std::optional<engine::FrameRest> Step() {
    engine::World& world = session_.world();
    if (!running_) return std::nullopt;
    if (session_.platform().QuitRequested()) {
      if (!engine::page::kInPage) return std::nullopt;
      // A page cannot close itself: the game saves as it does when it quits, and the start
      // screen comes back once the browser's storage has taken that save.
      world.ApplicationQuit();
      session_.platform().KeepRunning();
      quitStoring_ = true;
    }
    if (quitStoring_) {
      if (engine::page::Storing()) return engine::FrameRest{0.0, kBackgroundWaitMs};
      quitStoring_ = false;
      waited_ = true;
      world.LoadScene(kGameScene);
    }
    if (waited_) {
      // In the background nothing runs and no time passes for the game.
      last_ = due_ = Seconds();
      waited_ = false;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
      Handle(event);
    if (!running_) return std::nullopt;
    if (paused_) {
      waited_ = true;
      return engine::FrameRest{0.0, kBackgroundWaitMs};
    }
    const double now = Seconds();
    world.Frame(now - last_);
    last_ = now;
    if (!started_ && start_marks::Enabled()) {
      // The start-up benchmark's run ends with its first frame shown; the window may have
      // shown the logo before, while the scene was built.
      start_marks::Mark("frame");
      start_marks::MarkAt("shown", render_.FirstShownSeconds());
      if (!start_marks::Write()) session_.world().log().Write("the start marks cannot be written");
      running_ = false;
    }
    started_ = true;
    if (session_.platform().ScreenSleepAllowed()) {
      SDL_EnableScreenSaver();
    } else {
      SDL_DisableScreenSaver();
    }
    // Frames are due on a fixed beat; a frame done early rests until the next one, and one
    // that ran late starts the beat again rather than hurrying to catch up.
    due_ += PowerSaving() ? kPowerSavingFrameSeconds : kFrameSeconds;
    const double early = due_ - Seconds();
    if (early > 0.0) return engine::FrameRest{early, 0};
    if (early < -kFrameSeconds) due_ = Seconds();
    return engine::FrameRest{};
  }

  // A web page's tab, hidden, gets no frames: the game goes to the background when the page
  // says so, not at its next frame. The page's test reads the dump's figures.
  void ListenToPage() {
    engine::World& world = session_.world();
    engine::page::SetVisibility([this](bool visible) {
      if (visible) {
        Foreground();
      } else {
        Background();
      }
    });
    engine::page::SetState([&world] { return Dump(world, world.time().RealNow()).dump(); });
    engine::page::SetStoreReport([this, &world](bool stored, const std::string& error) {
      if (stored) {
        world.log().Write("saved data stored in the browser");
        storeFailed_ = false;
        return;
      }
      world.log().Write("saved data not stored in the browser: " + error);
      // Told once until a store succeeds again, not at every write.
      if (!storeFailed_ && game::uiManger::instance) {
        game::uiManger& ui = *game::uiManger::instance;
        // Long enough to read, as it points the player to the options' Export.
        game::ShowTextBubble(ui, ui.storeText.get(), "StoreTextOff", kStoreFailSeconds,
                             "webstorefail");
      }
      storeFailed_ = true;
    });
  }

  void Background() {
    // A window made anew for the graphics driver hides and shows itself before the game's
    // first frame; the game goes to the background only once it has started.
    if (!paused_ && started_) {
      session_.world().ApplicationPause(true);
      paused_ = true;
    }
  }

  void Foreground() {
    if (paused_) session_.world().ApplicationPause(false);
    if (paused_) waited_ = true;
    paused_ = false;
  }

  void Handle(const SDL_Event& event) {
    switch (ActionFor(event)) {
      case WindowAction::kQuit:
        running_ = false;
        return;
      case WindowAction::kBackground:
        Background();
        return;
      case WindowAction::kForeground:
        Foreground();
        return;
      case WindowAction::kResized:
        render_.RefreshScreenMapping();
        render_.Invalidate();
        return;
      case WindowAction::kRedraw:
        render_.Invalidate();
        if (paused_) {
          render_.Draw();
          render_.Present();
        }
        return;
      case WindowAction::kToggleFullscreen:
        render_.ToggleFullscreen();
        return;
      case WindowAction::kNone:
        break;
    }
    if (input_) input_->HandleEvent(event);
  }

  Session& session_;
  engine::RenderSystem& render_;
  engine::Input* input_ = nullptr;
  bool running_ = true;
  bool paused_ = false;
  bool started_ = false;      // the first frame has run
  bool waited_ = false;       // the last frame only waited in the background
  bool storeFailed_ = false;  // the page's storage refused the last copy of the data folder
  bool quitStoring_ = false;  // the page's quit save is on its way into the browser's storage
  double last_ = 0.0;         // when the last frame ran
  double due_ = 0.0;          // when the next frame is due
};

}  // namespace

int RunWindowed(const Options& options, std::ostream& err) {
  if (std::string problem = CheckOptionFiles(options); !problem.empty()) {
    err << problem << "\n";
    return kExitUsage;
  }
  const std::string language = options.lang.value_or(engine::SystemLanguage());
  // A copy of the process draws the logo while this one starts its video system on its only
  // thread (see LogoHelper); the window then opens with the logo before the scene is built.
  LogoHelper logo(options);
  struct Withdraw {
    ~Withdraw() { engine::RenderSystem::OfferFirstPicture(nullptr); }
  } withdraw;
  if (logo.Started()) {
    engine::StartVideoHere();
    engine::RenderSystem::OfferFirstPicture([&logo] { return logo.Take(); });
  } else {
    // The font libraries load and fontconfig starts while the scene is built, not in the first
    // frame's texts; the video system connects to the display meanwhile, and the window opens
    // when both are done or as soon as the display is ready (the logo).
    engine::FontLibrary::LookUpEarly(language);
    engine::StartVideoEarly();
  }
  // The fonts of the scene's first frame (with the logo shown already), the sound's and the
  // pictures' libraries wait for the first picture: loaded beside the video system's start and
  // the window's opening, they slow both.
  engine::AfterFirstPicture([language] {
    engine::FontLibrary::LookUpEarly(language);
    engine::AudioSystem::LoadMixerEarly();
    engine::LoadImageLibraryEarly();
  });
  int status = kExitOk;
  try {
    // The session and its loop are kept off the stack: in a web page the frames run after this
    // call has left, while the stack it had is used again.
    const auto session = std::make_unique<Session>(options);
    // The scene is built and its logo shown: the copy's picture is no longer needed.
    engine::RenderSystem::OfferFirstPicture(nullptr);
    logo.Release();
    engine::RenderSystem& render = WindowFor(session->world());
    session->platform().SetScreenSleep(false);
    const auto loop = std::make_unique<WindowedLoop>(*session, render);
    loop->Run();
    // Closing the window quits as the app's own quit does, with its save.
    session->world().ApplicationQuit();
    if (options.screenshot) {
      std::string error;
      if (!render.SaveScreenshot(*options.screenshot, error)) {
        err << "--screenshot: " << error << "\n";
        status = kExitFailure;
      }
    }
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    status = kExitFailure;
  }
  engine::AwaitEarlyVideo();  // a scene that failed to load left it running
  SDL_Quit();
  return status;
}

}  // namespace castle
