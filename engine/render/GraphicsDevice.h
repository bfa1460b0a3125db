#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// Whether the machine has a graphics device a window's accelerated renderer could use, looked
// up in the device folder ("/dev" on a desktop). On a machine without one (a virtual display,
// a server) the graphics driver can only draw on the processor, and trying it first costs tens
// of milliseconds of start-up for a renderer that is then thrown away. Systems without such a
// folder (phones) always answer yes.
bool HasGraphicsDevice(const std::filesystem::path& devices = "/dev");

// Starts SDL's video system (with its events) on a thread of its own, where the system allows
// it (Linux desktops), so that the game's scene is built while it connects to the display; a
// window that opens later waits for it. The video system stays up until SDL_Quit. Elsewhere it
// starts when first awaited. Call it at most once, before anything else of SDL's.
void StartVideoEarly();
// Starts SDL's video system on this thread and waits for it, as StartVideoEarly's would: for a
// start that keeps the process to one thread until the display is connected.
void StartVideoHere();
// Waits for StartVideoEarly's work when it was asked for: SDL's error when the video system did
// not start, else empty (also when it was never asked for).
std::string AwaitEarlyVideo();
// Whether StartVideoEarly's thread is done (whatever its outcome), without waiting: false when
// it was never asked for or runs only when awaited.
bool EarlyVideoReady();

// Runs `work` once a window has shown its first picture, on the thread that showed it, or at
// once when one has: work that would slow the start if done beside it, such as loading
// libraries the first picture does not need (a dlopen holds the dynamic loader's lock, which
// SDL's start and the window's opening wait for, and maps memory as the window's does).
void AfterFirstPicture(std::function<void()> work);
// Called by the render system when a window shows its first picture: runs what waited for it.
void FirstPictureShown();

}  // namespace engine
