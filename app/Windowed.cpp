#include <SDL.h>

#include <ostream>
#include <stdexcept>

#include "app/Runner.h"
#include "app/Session.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/MediaSystems.h"

namespace castle {

namespace {

constexpr double kTargetFrameSeconds = 1.0 / 60.0;

// F11, or Alt with Enter, switches between the window and the full screen.
bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return false;
  if (key.keysym.sym == SDLK_F11) return true;
  const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
  return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

engine::RenderSystem& WindowFor(engine::World& world) {
  engine::RenderSystem* render = world.GetSystem<engine::RenderSystem>();
  if (!render) {
    engine::RenderOptions options;
    options.window = true;
    options.title = "Castle Defence";
    options.drawEveryFrame = true;
    render = &engine::AddMediaSystems(world, options);
  }
  if (!render->window()) throw std::runtime_error("the game was set up without a window");
  render->SetDrawEveryFrame(true);
  return *render;
}

class WindowedLoop {
 public:
  WindowedLoop(Session& session, engine::RenderSystem& render)
      : session_(session), render_(render), input_(session.world().GetSystem<engine::Input>()) {}

  void Run() {
    engine::World& world = session_.world();
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (running_ && !session_.platform().QuitRequested()) {
      render_.RefreshScreenMapping();
      SDL_Event event;
      while (SDL_PollEvent(&event))
        Handle(event);
      Uint64 now = SDL_GetPerformanceCounter();
      if (paused_) {
        // In the background nothing runs and no time passes for the game.
        last = now;
        SDL_Delay(20);
        continue;
      }
      world.Frame(static_cast<double>(now - last) / frequency);
      last = now;
      if (session_.platform().ScreenSleepAllowed()) {
        SDL_EnableScreenSaver();
      } else {
        SDL_DisableScreenSaver();
      }
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < kTargetFrameSeconds)
        SDL_Delay(static_cast<Uint32>((kTargetFrameSeconds - spent) * 1000.0));
    }
  }

 private:
  void Handle(const SDL_Event& event) {
    engine::World& world = session_.world();
    switch (event.type) {
      case SDL_QUIT:
        running_ = false;
        return;
      case SDL_APP_WILLENTERBACKGROUND:
        if (!paused_) world.ApplicationPause(true);
        paused_ = true;
        return;
      case SDL_APP_DIDENTERFOREGROUND:
        if (paused_) world.ApplicationPause(false);
        paused_ = false;
        return;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) render_.RefreshScreenMapping();
        return;
      case SDL_KEYDOWN:
        if (IsFullscreenKey(event.key)) {
          render_.ToggleFullscreen();
          return;
        }
        break;
      default:
        break;
    }
    if (input_) input_->HandleEvent(event);
  }

  Session& session_;
  engine::RenderSystem& render_;
  engine::Input* input_ = nullptr;
  bool running_ = true;
  bool paused_ = false;
};

}  // namespace

int RunWindowed(const Options& options, std::ostream& err) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    err << "cannot start the video system: " << SDL_GetError() << "\n";
    return kExitFailure;
  }
  int status = kExitOk;
  try {
    Session session(options);
    engine::RenderSystem& render = WindowFor(session.world());
    session.platform().SetScreenSleep(false);
    WindowedLoop(session, render).Run();
    session.world().ApplicationQuit();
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
  SDL_Quit();
  return status;
}

}  // namespace castle
