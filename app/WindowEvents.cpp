/*
 * Maps an SDL event to the one WindowAction it calls for, with kNone for events that ask for
 * nothing here. ActionFor sorts by event type and hands window events and key presses to the two
 * helpers; nothing is stored between calls.
 */
#include "app/WindowEvents.h"

#include <SDL.h>

namespace castle {

namespace {

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
  // A held key sends repeats, which would switch fullscreen back and forth.
  if (key.repeat) return false;
  if (key.keysym.sym == SDLK_F11) return true;
  const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
  // Enter counts only with Alt held; F11 above needs no modifier.
  return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

WindowAction WindowEventAction(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return WindowAction::kQuit;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    // Losing the focus counts as going to the background even while the window stays visible.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return WindowAction::kBackground;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return WindowAction::kForeground;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return WindowAction::kResized;
    case SDL_WINDOWEVENT_EXPOSED:
      return WindowAction::kRedraw;
    default:
      return WindowAction::kNone;
  }
}

}  // namespace

WindowAction ActionFor(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return WindowAction::kQuit;
    case SDL_APP_WILLENTERBACKGROUND:
      return WindowAction::kBackground;
    case SDL_APP_DIDENTERFOREGROUND:
      return WindowAction::kForeground;
    case SDL_WINDOWEVENT:
      return WindowEventAction(event.window);
    case SDL_KEYDOWN:
      return IsFullscreenKey(event.key) ? WindowAction::kToggleFullscreen : WindowAction::kNone;
    default:
      return WindowAction::kNone;
  }
}

}  // namespace castle
