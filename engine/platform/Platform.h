#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/Culture.h"

namespace engine {

// What the game asks of the device: its private data folder, its language, the wall clock, the
// screen-sleep setting and the request to quit.
class Platform {
 public:
  // Also makes a file-size limit of the process fail writes (EFBIG, reported like a full disk)
  // instead of killing the game in the middle of a save.
  Platform(std::filesystem::path dataDirectory, WallClock& clock, std::string systemLanguage);

  // The app-private folder of the installed program `programName` (created when missing).
  static std::filesystem::path DefaultDataDirectory(const std::string& programName);

  const std::filesystem::path& DataDirectory() const { return dataDirectory_; }
  // Why the data folder could not be created, or empty when it is there.
  const std::string& DataDirectoryProblem() const { return dataDirectoryProblem_; }
  // A file in the data folder; a leading '/' in the name is allowed ("/currentinfo.dat").
  std::filesystem::path DataPath(std::string_view name) const;

  // Where the files handed to the player and taken back from them go (an exported save): the
  // data folder unless told otherwise (a windowed game sets the desktop's download folder).
  const std::filesystem::path& PlayerFolder() const {
    return playerFolder_.empty() ? dataDirectory_ : playerFolder_;
  }
  void SetPlayerFolder(std::filesystem::path folder) { playerFolder_ = std::move(folder); }

  const std::string& SystemLanguage() const { return systemLanguage_; }
  WallClock& clock() const { return *clock_; }

  // Keeps the screen on while the game runs (false) or lets it sleep (true).
  void SetScreenSleep(bool allowed);
  bool ScreenSleepAllowed() const { return screenSleepAllowed_; }

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Forgets a quit asked for: a web page cannot close itself, so its game carries on instead.
  void KeepRunning() { quitRequested_ = false; }

 private:
  std::filesystem::path dataDirectory_;
  std::string dataDirectoryProblem_;
  std::filesystem::path playerFolder_;
  WallClock* clock_;
  std::string systemLanguage_;
  bool screenSleepAllowed_ = true;
  bool quitRequested_ = false;
};

}  // namespace engine
