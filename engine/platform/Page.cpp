#include "engine/platform/Page.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#endif

namespace engine::page {

namespace {

struct Handlers {
  std::function<std::string()> state;
  std::function<void(bool visible)> visibility;
  std::function<void(bool stored, const std::string& error)> store;
};

Handlers& Current() {
  static Handlers handlers;
  return handlers;
}

}  // namespace

void SetState(std::function<std::string()> state) {
  Current().state = std::move(state);
}

void SetVisibility(std::function<void(bool visible)> changed) {
  Current().visibility = std::move(changed);
}

void SetStoreReport(std::function<void(bool stored, const std::string& error)> report) {
  Current().store = std::move(report);
}

#ifdef __EMSCRIPTEN__

// Called by the page's script (app/web/page.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* castle_state() {
  static std::string text;
  text = Current().state ? Current().state() : std::string("null");
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void castle_visibility(int visible) {
  if (Current().visibility) Current().visibility(visible != 0);
}

// The browser's back (a phone's back gesture) is the game's back key, as on a phone.
EMSCRIPTEN_KEEPALIVE void castle_back() {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    event.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&event);
  }
}

EMSCRIPTEN_KEEPALIVE void castle_stored(int stored, const char* error) {
  if (Current().store) Current().store(stored != 0, error ? error : "");
}

}  // extern "C"

void DataWritten() {
  EM_ASM({
    if (Module.castleStore) Module.castleStore();
  });
}

void ShowNotice(const std::string& text) {
  EM_ASM(
      {
        if (Module.castleNotice) Module.castleNotice(UTF8ToString($0));
      },
      text.c_str());
}

#else

void DataWritten() {}

void ShowNotice(const std::string&) {}

#endif

}  // namespace engine::page
