/*
 * Coordinates start-up around two events: SDL's video start, kept as a shared future whose string
 * is empty on success, and the first picture, kept as a flag with a queue of work. Whichever start
 * function runs first sets the future, and waiters read its result. Each event has its own mutex.
 * The device check shares none of this and looks only at file names.
 */
#include "engine/render/GraphicsDevice.h"

#include <SDL.h>

#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

std::mutex earlyMutex;
std::shared_future<std::string> earlyVideo;

std::mutex shownMutex;
bool pictureShown = false;
std::vector<std::function<void()>> afterFirstPicture;

std::string StartVideo() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return "";
  const std::string error = SDL_GetError();  // the error is the calling thread's own
  return error.empty() ? "unknown error" : error;
}

}  // namespace

void StartVideoEarly() {
#if defined(__linux__) && !defined(__ANDROID__)
  // X11 and Wayland have no main thread of their own; other systems want it on the main one.
  constexpr auto kPolicy = std::launch::async;
#else
  // Runs StartVideo inside the first get(), on the thread that awaits it.
  constexpr auto kPolicy = std::launch::deferred;
#endif
  const std::lock_guard lock(earlyMutex);
  if (!earlyVideo.valid()) earlyVideo = std::async(kPolicy, StartVideo).share();
}

void StartVideoHere() {
  const std::lock_guard lock(earlyMutex);
  if (earlyVideo.valid()) return;
  std::promise<std::string> done;
  done.set_value(StartVideo());
  earlyVideo = done.get_future().share();
}

std::string AwaitEarlyVideo() {
  std::shared_future<std::string> video;
  {
    const std::lock_guard lock(earlyMutex);
    // Copied so that the wait below happens without the mutex, which EarlyVideoReady also takes.
    video = earlyVideo;
  }
  return video.valid() ? video.get() : std::string();
}

bool EarlyVideoReady() {
  const std::lock_guard lock(earlyMutex);
  // A deferred start not yet awaited reports deferred here, not ready, so the answer is false
  // without running it.
  return earlyVideo.valid() &&
         earlyVideo.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void AfterFirstPicture(std::function<void()> work) {
  {
    const std::lock_guard lock(shownMutex);
    if (!pictureShown) {
      afterFirstPicture.push_back(std::move(work));
      return;
    }
  }
  // Called with the mutex released, so the work may itself call AfterFirstPicture.
  work();
}

void FirstPictureShown() {
  std::vector<std::function<void()>> waiting;
  {
    const std::lock_guard lock(shownMutex);
    if (pictureShown) return;
    // Flag and queue change under one lock: work arriving meanwhile is either in the swapped list
    // or runs at once.
    pictureShown = true;
    waiting.swap(afterFirstPicture);
  }
  for (auto& work : waiting)
    work();
}

bool HasGraphicsDevice(const std::filesystem::path& devices) {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  // Direct rendering devices of the open drivers, and the proprietary driver's own node.
  if (std::filesystem::exists(devices / "nvidiactl", ec)) return true;
  for (std::filesystem::directory_iterator it(devices / "dri", ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return false;
#else
  (void)devices;
  return true;
#endif
}

}  // namespace engine
