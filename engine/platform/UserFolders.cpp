/*
 * Finds the desktop's download folder by trying sources in order and taking the first that names
 * an existing folder. The environment is captured once into a plain struct, and the search works
 * from that struct, so it can be run on made-up values. Failures along the way are not reported;
 * they only move the search on, down to the caller's fallback, which is returned unchecked.
 */
#include "engine/platform/UserFolders.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/platform/Files.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// user-dirs.dirs is a few lines; anything larger is not one.
constexpr std::size_t kMaxUserDirsBytes = std::size_t{64} << 10;

// An unset variable and an empty one give the same result, so the code below tests only for empty.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The error_code overload makes a folder that cannot be examined count as absent instead of
// throwing.
bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return !path.empty() && path.is_absolute() && fs::is_directory(path, ec);
}

// The value of `XDG_DOWNLOAD_DIR="..."` in user-dirs.dirs: a path that is absolute or starts
// with $HOME, quoted, with backslashes escaping the next character.
std::optional<fs::path> UserDirsEntry(const fs::path& file, const std::string& home) {
  const auto text = files::ReadAll(file, kMaxUserDirsBytes);
  if (!text) return std::nullopt;
  std::optional<fs::path> found;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    constexpr std::string_view kName = "XDG_DOWNLOAD_DIR=\"";
    if (line.compare(start, kName.size(), kName) != 0) continue;
    std::string value;
    bool closed = false;
    for (std::size_t i = start + kName.size(); i < line.size(); ++i) {
      // A backslash that ends the line has nothing to escape and is kept as an ordinary character.
      if (line[i] == '\\' && i + 1 < line.size()) {
        value += line[++i];
      } else if (line[i] == '"') {
        closed = true;
        break;
      } else {
        value += line[i];
      }
    }
    if (!closed) continue;
    for (const std::string_view prefix : {"$HOME", "${HOME}"}) {
      // With home "/home/u", "$HOME/Files" becomes "/home/u/Files". With no home the text stays as
      // it is, is not absolute, and is dropped below.
      if (value.compare(0, prefix.size(), prefix) == 0 && !home.empty()) {
        value = home + value.substr(prefix.size());
        break;
      }
    }
    // The last entry wins, as when the shell sources the file.
    if (fs::path(value).is_absolute()) found = fs::path(value);
  }
  return found;
}

}  // namespace

UserFolderEnvironment UserFolderEnvironment::FromProcess() {
  return {Variable("HOME"), Variable("XDG_CONFIG_HOME"), Variable("XDG_DOWNLOAD_DIR")};
}

fs::path DownloadFolder(const UserFolderEnvironment& environment, const fs::path& fallback) {
  if (IsFolder(environment.downloadDir))
    return fs::path(environment.downloadDir).lexically_normal();
  const fs::path config = fs::path(environment.configHome).is_absolute()
                              ? fs::path(environment.configHome)
                              : fs::path(environment.home) / ".config";
  // Without a home or an absolute config folder, `config` would be a bare ".config" under the
  // working directory, so the file is not looked for.
  if (!environment.home.empty() || fs::path(environment.configHome).is_absolute()) {
    if (const auto entry = UserDirsEntry(config / "user-dirs.dirs", environment.home);
        entry && IsFolder(*entry))
      return entry->lexically_normal();
  }
  if (!environment.home.empty() && IsFolder(fs::path(environment.home) / "Downloads"))
    return (fs::path(environment.home) / "Downloads").lexically_normal();
  return fallback;
}

}  // namespace engine
