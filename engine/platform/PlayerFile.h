#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Files.h"

// A file the game hands to the player or takes from them, such as an exported save. The desktop
// keeps it in a folder the player finds it in; a web page, which has no such folder, hands it to
// the browser as a download and takes it back as an upload through the browser's file chooser.
namespace engine::player_file {

struct Offered {
  bool ok = false;
  bool download = false;  // handed to the browser, which alone knows where it lands
  std::string where;      // the file's full path on the desktop, its name in a page
  std::string error;      // why not, when not ok
};

// Hands the player `bytes` as the file `name`: on the desktop written into `folder` as a file of
// the player's (a link there is followed, a device or FIFO written into), in a page a download.
Offered Offer(const std::filesystem::path& folder, const std::string& name, std::string_view bytes);

struct Taken {
  files::ReadResult read;
  std::string where;  // the full path read on the desktop, the chosen file's name in a page
  // When a page's browser says the chosen file was last changed, in seconds since 1970 (on the
  // desktop the file at `where` tells it itself).
  std::optional<std::int64_t> modified;
};

// Takes a file from the player: on the desktop the file `name` in `folder`, read at once as a
// file of the player's (regular files only, kTooLarge past maxBytes); in a page the one the
// player picks in the browser's file chooser, answered later, and never when the choice is
// cancelled. A page's answer arrives between frames.
void Take(const std::filesystem::path& folder, const std::string& name, std::size_t maxBytes,
          std::function<void(Taken taken)> answer);

}  // namespace engine::player_file
