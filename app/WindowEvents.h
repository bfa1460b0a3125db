#pragma once

union SDL_Event;

namespace castle {

// What the window's loop does about an event before the game's input sees it. Minimising the
// window or taking the focus from it sends the game to the background, as a phone does when
// another app comes up; restoring it or giving the focus back brings it to the front again.
enum class WindowAction {
  kNone,              // the event is for the game's input
  kQuit,              // the window was closed: quit with the quit save
  kBackground,        // pause: the game saves, and nothing runs until it comes back
  kForeground,        // resume
  kResized,           // the drawable size changed: letterbox the view anew
  kRedraw,            // the window was uncovered: show the frame again
  kToggleFullscreen,  // F11, or Alt with Enter
};

WindowAction ActionFor(const SDL_Event& event);

}  // namespace castle
