#include "app/LogoHelper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <memory>

#include "app/Session.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Language.h"
#include "engine/platform/Platform.h"
#include "game/scene/GameScenes.h"

namespace castle {

namespace {

constexpr int kWidth = engine::RenderSystem::kLogicalWidth;
constexpr int kHeight = engine::RenderSystem::kLogicalHeight;
constexpr std::size_t kBytes = static_cast<std::size_t>(kWidth) * kHeight * 4;
constexpr int kWaitMs = 1000;

#ifndef __EMSCRIPTEN__
// The copy's work: the logo drawn as the scene's build draws it, in the language the game
// starts in. True when `pixels` holds it.
bool DrawInCopy(const Options& options, void* pixels) {
  try {
    std::unique_ptr<engine::ManualClock> manual;
    engine::SystemClock system;
    if (options.clock) manual = std::make_unique<engine::ManualClock>(*options.clock);
    engine::WallClock& clock = manual ? static_cast<engine::WallClock&>(*manual) : system;
    const std::filesystem::path dataDir =
        options.dataDir ? *options.dataDir : engine::Platform::DefaultDataDirectory(kProgramName);
    engine::Platform platform(dataDir, clock, options.lang.value_or(engine::SystemLanguage()));
    if (!platform.DataDirectoryProblem().empty()) return false;
    engine::World world;
    world.log().SetEchoToStderr(false);
    world.SetPlatform(&platform);
    world.SetContent(ContentFor(options));
    engine::FramePixels picture;
    if (!game::DrawLogo(world, picture, game::SceneSortingLayers(world))) return false;
    if (picture.width != kWidth || picture.height != kHeight) return false;
    std::memcpy(pixels, picture.argb.data(), kBytes);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
#endif

}  // namespace

LogoHelper::LogoHelper(const Options& options) {
#ifdef __EMSCRIPTEN__
  // A page has no process to copy: the scene's build draws the logo.
  (void)options;
#else
  // A save imported at the start may change the language the logo speaks.
  if (options.importSave || options.exportSave) return;
  shared_ = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared_ == MAP_FAILED) {
    shared_ = nullptr;
    return;
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  child_ = fork();
  if (child_ == 0) {
    close(fds[0]);
    const char done = DrawInCopy(options, shared_) ? 1 : 0;
    (void)!write(fds[1], &done, 1);
    // Nothing of the process's own is closed, flushed or destroyed by the copy.
    _exit(0);
  }
  close(fds[1]);
  if (child_ < 0) {
    close(fds[0]);
    return;
  }
  ready_ = fds[0];
#endif
}

LogoHelper::~LogoHelper() {
  Release();
}

void LogoHelper::Release() {
  if (child_ > 0) {
    if (!taken_) kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
    child_ = -1;
  }
  taken_ = true;
  if (ready_ >= 0) close(ready_);
  ready_ = -1;
  if (shared_) munmap(shared_, kBytes);
  shared_ = nullptr;
}

std::span<const std::uint32_t> LogoHelper::Take() {
  if (!Started() || taken_) return {};
  taken_ = true;
  pollfd wait{ready_, POLLIN, 0};
  char done = 0;
  const bool answered = poll(&wait, 1, kWaitMs) == 1 && read(ready_, &done, 1) == 1;
  if (!answered) kill(child_, SIGKILL);
  waitpid(child_, nullptr, 0);
  child_ = -1;
  if (!answered || done != 1) return {};
  return {static_cast<const std::uint32_t*>(shared_), kBytes / 4};
}

}  // namespace castle
