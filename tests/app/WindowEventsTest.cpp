/*
 * Builds SDL events by hand, without opening a window or starting SDL, and checks which action
 * ActionFor gives for each. One table holds the events with their expected actions, and the
 * helpers fill in just the fields that matter.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/WindowEvents.h"

namespace {

using castle::ActionFor;
using castle::WindowAction;

// The braces zero the whole event, so fields not set here have a fixed value.
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// The defaults describe a first press with no modifier; a repeat above 0 stands for a key held
// down.
SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

TEST(WindowEvents, TheWindowGoingAwayPausesTheGameAsAPhoneAppWouldBe) {
  struct Case {
    const char* what;
    SDL_Event event;
    WindowAction action;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  // Fullscreen needs a fresh press, so a held F11 does not flip it back and forth, and Enter
  // counts only together with Alt. Escape and clicks give kNone: they are not window matters.
  const Case cases[] = {
      {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowAction::kBackground},
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowAction::kBackground},
      {"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowAction::kBackground},
      {"phone background", background, WindowAction::kBackground},
      {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowAction::kForeground},
      {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowAction::kForeground},
      {"closed", WindowEvent(SDL_WINDOWEVENT_CLOSE), WindowAction::kQuit},
      {"quit", quit, WindowAction::kQuit},
      {"size changed", WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), WindowAction::kResized},
      {"uncovered", WindowEvent(SDL_WINDOWEVENT_EXPOSED), WindowAction::kRedraw},
      {"F11", Key(SDLK_F11), WindowAction::kToggleFullscreen},
      {"Alt+Enter", Key(SDLK_RETURN, KMOD_LALT), WindowAction::kToggleFullscreen},
      {"held F11", Key(SDLK_F11, KMOD_NONE, 1), WindowAction::kNone},
      {"Enter alone", Key(SDLK_RETURN), WindowAction::kNone},
      {"Escape", Key(SDLK_ESCAPE), WindowAction::kNone},
      {"a click", click, WindowAction::kNone},
  };
  // The name is printed on failure, as the events themselves would be unreadable.
  for (const Case& c : cases)
    EXPECT_EQ(ActionFor(c.event), c.action) << c.what;
}

}  // namespace
