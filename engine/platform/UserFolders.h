#pragma once

#include <filesystem>
#include <string>

namespace engine {

// What the desktop's user folders are found from: the process's environment.
struct UserFolderEnvironment {
  std::string home;         // $HOME
  std::string configHome;   // $XDG_CONFIG_HOME
  std::string downloadDir;  // $XDG_DOWNLOAD_DIR

  static UserFolderEnvironment FromProcess();
};

// The folder a player finds downloaded files in, as the desktop names it to its file managers and
// browsers: $XDG_DOWNLOAD_DIR when set, else its entry in user-dirs.dirs (in $XDG_CONFIG_HOME,
// else ~/.config; what `xdg-user-dir DOWNLOAD` reads), else ~/Downloads, else `fallback`. A
// folder named that does not exist is passed over for the next.
std::filesystem::path DownloadFolder(const UserFolderEnvironment& environment,
                                     const std::filesystem::path& fallback);

}  // namespace engine
