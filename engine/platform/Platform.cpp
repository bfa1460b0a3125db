/*
 * Creates the data folder on construction, keeping any failure as text instead of throwing, and
 * resolves file names inside it. The screen-sleep setting is remembered here and passed on to SDL
 * only while SDL's video is running.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <csignal>

#include "engine/platform/Files.h"

namespace engine {

Platform::Platform(std::filesystem::path dataDirectory, WallClock& clock,
                   std::string systemLanguage)
    : dataDirectory_(std::move(dataDirectory)),
      clock_(&clock),
      systemLanguage_(std::move(systemLanguage)) {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  files::CreateDirectories(dataDirectory_, &dataDirectoryProblem_);
}

std::filesystem::path Platform::DefaultDataDirectory(const std::string& programName) {
  // SDL allocates this string, so it is copied into a path and freed here; null means SDL has no
  // such folder to give.
  if (char* pref = SDL_GetPrefPath(programName.c_str(), programName.c_str())) {
    std::filesystem::path path(pref);
    SDL_free(pref);
    return path;
  }
  return std::filesystem::current_path() / (programName + "-data");
}

std::filesystem::path Platform::DataPath(std::string_view name) const {
  // Joining an absolute path would discard dataDirectory_, so "/a.dat" is cut to "a.dat" first.
  while (!name.empty() && name.front() == '/')
    name.remove_prefix(1);
  return dataDirectory_ / std::filesystem::path(name);
}

void Platform::SetScreenSleep(bool allowed) {
  screenSleepAllowed_ = allowed;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (allowed) {
    SDL_EnableScreenSaver();
  } else {
    SDL_DisableScreenSaver();
  }
}

}  // namespace engine
