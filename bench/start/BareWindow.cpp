// The least a windowed start can take on a machine: a program that links SDL alone, starts its
// video system, opens a window as the game does and presents one cleared frame with the software
// renderer. The start-up benchmark times it beside the game, through the same CASTLE_START_MARKS
// file ("main", "shown", "frame" and "cpu" lines, seconds of the steady clock).
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

}  // namespace

int main(int, char**) {
  const double started = Now();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Bare window", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 26, 36, 64, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const double shown = Now();
  if (const char* file = std::getenv("CASTLE_START_MARKS")) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::ofstream out(file);
    out.precision(17);
    out << "main " << started << "\nshown " << shown << "\nframe " << shown << "\ncpu "
        << Seconds(usage.ru_utime) + Seconds(usage.ru_stime) << '\n';
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
