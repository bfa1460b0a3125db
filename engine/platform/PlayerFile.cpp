#include "engine/platform/PlayerFile.h"

#include <system_error>
#include <utility>

#include "engine/platform/Page.h"

namespace engine::player_file {

namespace {

// The player is told the full path, which a folder given relative to the working one is not.
std::filesystem::path Full(const std::filesystem::path& folder, const std::string& name) {
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(folder / name, ec);
  return ec ? folder / name : file.lexically_normal();
}

}  // namespace

Offered Offer(const std::filesystem::path& folder, const std::string& name,
              std::string_view bytes) {
  Offered offered;
  if constexpr (page::kInPage) {
    page::Download(name, bytes);
    offered.ok = true;
    offered.download = true;
    offered.where = name;
    return offered;
  }
  const std::filesystem::path file = Full(folder, name);
  offered.where = file.string();
  offered.ok = files::Write(files::Owner::kPlayer, file, bytes, &offered.error);
  // A write that succeeded may still say what went wrong on the way (the folder not flushed).
  if (offered.ok) offered.error.clear();
  return offered;
}

void Take(const std::filesystem::path& folder, const std::string& name, std::size_t maxBytes,
          std::function<void(Taken taken)> answer) {
  if constexpr (page::kInPage) {
    page::ChooseUpload(
        maxBytes, [answer = std::move(answer)](files::ReadResult read, const std::string& chosen,
                                               double modified) {
          Taken taken{std::move(read), chosen, std::nullopt};
          if (modified > 0) taken.modified = static_cast<std::int64_t>(modified);
          answer(std::move(taken));
        });
    return;
  }
  const std::filesystem::path file = Full(folder, name);
  answer({files::Read(file, maxBytes, files::Owner::kPlayer), file.string(), std::nullopt});
}

}  // namespace engine::player_file
