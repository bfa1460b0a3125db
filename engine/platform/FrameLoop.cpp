#include "engine/platform/FrameLoop.h"

#include <SDL.h>

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

void OneFrame(void* arg) {
  auto& frame = *static_cast<std::function<std::optional<FrameRest>()>*>(arg);
  if (!frame()) emscripten_cancel_main_loop();
}

}  // namespace

void RunFrameLoop(std::function<std::optional<FrameRest>()> frame) {
  static std::function<std::optional<FrameRest>()> current;
  current = std::move(frame);
  // Zero frames per second: on the browser's animation frames. The last argument leaves this
  // call for good, keeping the caller's objects where the frames find them.
  emscripten_set_main_loop_arg(OneFrame, &current, 0, 1);
}

#else

void RunFrameLoop(std::function<std::optional<FrameRest>()> frame) {
  while (const std::optional<FrameRest> rest = frame()) {
    if (rest->untilEventMs > 0) {
      SDL_WaitEventTimeout(nullptr, rest->untilEventMs);
    } else if (rest->seconds > 0.0) {
      SDL_Delay(static_cast<Uint32>(rest->seconds * 1000.0));
    }
  }
}

#endif

}  // namespace engine
