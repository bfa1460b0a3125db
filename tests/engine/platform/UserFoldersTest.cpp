/*
 * Checks which folder DownloadFolder picks from a home, a config home and a download folder passed
 * in as strings, so the process environment is left alone. The candidates are real folders under a
 * temporary root. Each case writes its own user-dirs file, asks once and compares the answer.
 */
#include "engine/platform/UserFolders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The export folder a player finds: the desktop's download folder as its user-dirs file or the
// environment name it, else ~/Downloads, else the game's own folder; never a folder that is not
// there.
TEST(DownloadFolder, FollowsTheDesktopsNameForItThenFallsBack) {
  const fs::path root =
      fs::temp_directory_path() / ("castle-userdirs-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path home = root / "home";
  const fs::path data = root / "data";
  // The folders "none" and "Gone" are deliberately not made, so the cases that name them must fall
  // back to ~/Downloads.
  for (const fs::path& folder : {home / ".config", home / "Downloads", home / "Téléchargements",
                                 home / "My \"Files\"", root / "xdg", root / "elsewhere", data})
    fs::create_directories(folder);
  struct Case {
    const char* what;
    std::string userDirs;  // the user-dirs.dirs file in ~/.config, when not empty
    std::string downloadDir;
    std::string configHome;
    fs::path expected;
  };
  // A setting that cannot be used is passed over without an error. The unquoted and the relative
  // value both name Téléchargements, which exists under home, yet the answer is ~/Downloads.
  const std::vector<Case> cases = {
      {"no setting: ~/Downloads", "", "", "", home / "Downloads"},
      {"the environment's folder", "", (root / "xdg").string(), "", root / "xdg"},
      {"the environment's folder missing", "", (root / "none").string(), "", home / "Downloads"},
      {"user-dirs under $HOME", "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n", "", "",
       home / "Téléchargements"},
      {"user-dirs absolute, after comments and other folders",
       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "  XDG_DOWNLOAD_DIR=\"" +
           (root / "elsewhere").string() + "\"\n",
       "", "", root / "elsewhere"},
      {"user-dirs with an escaped quote", "XDG_DOWNLOAD_DIR=\"$HOME/My \\\"Files\\\"\"\n", "", "",
       home / "My \"Files\""},
      {"user-dirs naming a missing folder", "XDG_DOWNLOAD_DIR=\"$HOME/Gone\"\n", "", "",
       home / "Downloads"},
      {"user-dirs not quoted", "XDG_DOWNLOAD_DIR=$HOME/Téléchargements\n", "", "",
       home / "Downloads"},
      {"user-dirs relative", "XDG_DOWNLOAD_DIR=\"Téléchargements\"\n", "", "", home / "Downloads"},
      {"the environment before user-dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n",
       (root / "xdg").string(), "", root / "xdg"},
      {"user-dirs in $XDG_CONFIG_HOME",
       "XDG_DOWNLOAD_DIR=\"" + (root / "elsewhere").string() + "\"\n", "", (root / "xdg").string(),
       root / "elsewhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path config = c.configHome.empty() ? home / ".config" : fs::path(c.configHome);
    // Both places are cleared first, since a file left by the previous case could answer for this
    // one.
    fs::remove(home / ".config" / "user-dirs.dirs");
    fs::remove(root / "xdg" / "user-dirs.dirs");
    if (!c.userDirs.empty()) std::ofstream(config / "user-dirs.dirs") << c.userDirs;
    // The order here is home, config home, download folder, while Case lists the download folder
    // before the config home.
    EXPECT_EQ(DownloadFolder({home.string(), c.configHome, c.downloadDir}, data), c.expected);
  }
  // Removed only after the loop, because several cases expect it; with it gone, the data folder is
  // the last choice left.
  fs::remove_all(home / "Downloads");
  fs::remove(home / ".config" / "user-dirs.dirs");
  EXPECT_EQ(DownloadFolder({home.string(), "", ""}, data), data) << "without ~/Downloads";
  EXPECT_EQ(DownloadFolder({"", "", ""}, data), data) << "without a home";
  fs::remove_all(root);
}

}  // namespace
}  // namespace engine
