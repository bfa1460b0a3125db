#include <SDL.h>

#include <ostream>

#include "app/Runner.h"
#include "app/Session.h"

namespace castle {

int RunWindowed(const Options& options, std::ostream& err) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    err << "cannot start the video system: " << SDL_GetError() << "\n";
    return kExitFailure;
  }
  int status = kExitOk;
  try {
    Session session(options);
    SDL_Window* window = SDL_CreateWindow("Castle Defence", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_RESIZABLE);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    session.platform().SetScreenSleep(false);
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    while (running && !session.platform().QuitRequested()) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) running = false;
      }
      const Uint64 now = SDL_GetPerformanceCounter();
      const double seconds = static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
      last = now;
      session.world().Frame(seconds);
      SDL_Delay(1);
    }
    session.world().ApplicationQuit();
    SDL_DestroyWindow(window);
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    status = kExitFailure;
  }
  SDL_Quit();
  return status;
}

}  // namespace castle
