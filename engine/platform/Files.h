#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

inline constexpr std::size_t kDefaultMaxRead = std::size_t{64} << 20;

bool Exists(const std::filesystem::path& path);

// Who may have put what is found at a file's name, which decides how far a read or a write
// trusts it. Every read takes regular files only and never waits (a FIFO is refused, not read);
// every write goes to a fresh temporary file of its own in the target's folder, created
// exclusively and never through a link, which is flushed and renamed over the target, so that a
// reader sees the old file or the new one.
enum class Owner {
  // The game's own files in its data folder, which only the player writes. A link is the
  // player's and is followed: the file it leads to is replaced and the link stays. Anything else
  // that is not a regular file (a folder, a FIFO, a device) is refused and left as it is.
  kGame,
  // A file the player names or may point elsewhere: --dump, --screenshot, --export-save, the save
  // in the data folder. As kGame, except that a device or a FIFO is written into, as a shell's
  // redirection would, instead of being replaced.
  kPlayer,
  // A folder that others can write too, such as a synced cloud folder: no link there is followed,
  // read or written (a link is refused), nor anything else that is not a regular file.
  kShared,
};

// What reading a whole file found. kFailed means the bytes could not be read (an I/O error, no
// permission, not a regular file): the file may well be good, so it must not be taken for a
// broken one.
struct ReadResult {
  enum class Status { kOk, kMissing, kTooLarge, kFailed };
  Status status = Status::kFailed;
  std::string bytes;  // the whole file when kOk
  std::string error;  // why, when not kOk: "... is too large (...)" for kTooLarge
  bool ok() const { return status == Status::kOk; }
};
ReadResult Read(const std::filesystem::path& path, std::size_t maxBytes = kDefaultMaxRead,
                Owner owner = Owner::kGame);
// The whole file, or nothing if it can't be read or is larger than maxBytes.
std::optional<std::string> ReadAll(const std::filesystem::path& path,
                                   std::size_t maxBytes = kDefaultMaxRead,
                                   Owner owner = Owner::kGame);

// Creates or truncates the file and writes the bytes; no atomicity (see ReplaceAtomically).
bool WriteAll(const std::filesystem::path& path, std::string_view bytes);
bool Delete(const std::filesystem::path& path);
bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
            std::string* error = nullptr);
// Copies the file's bytes to `to`, replaced atomically; `from` is left as it is.
bool Copy(const std::filesystem::path& from, const std::filesystem::path& to,
          std::string* error = nullptr);
bool CreateDirectories(const std::filesystem::path& path, std::string* error = nullptr);

// Replaces `target` with `bytes` so that a crash at any moment leaves either the old or the new
// file complete, treating what is at the name as `owner` says: the bytes go to a temporary file
// of its own in the folder of the file replaced (named "<name>.<random>.tmp"), which is flushed
// and renamed over it; then the folder is flushed. When `backup` is given, the previous file is
// kept there first (the target itself never goes missing on the way). On failure the old target
// is untouched, no temporary file is left and `error` says why. On success `error` is empty, or
// says what went wrong on the way (no backup kept, the folder not flushed); temporary files of
// the same target more than an hour old, which only a write cut short leaves, are removed, and
// no other file.
bool Write(Owner owner, const std::filesystem::path& target, std::string_view bytes,
           std::string* error = nullptr, const std::filesystem::path* backup = nullptr);
// Write of a file of the game's own (Owner::kGame). A device or FIFO at the target is written
// into when it is the player's (Owner::kPlayer); no temporary file, flush or backup then.
bool ReplaceAtomically(const std::filesystem::path& target, std::string_view bytes,
                       const std::filesystem::path* backup = nullptr, std::string* error = nullptr);

// A seam for tests: makes file operations on one path fail as a broken disk would.
namespace faults {
enum class Operation { kRead, kCopy, kRename, kSyncFolder };
// The next `times` calls of `operation` on `path` (the source of a copy, either end of a rename,
// the folder of a flush) fail with errno `errorNumber`; times < 0 makes every call fail.
void Inject(Operation operation, const std::filesystem::path& path, int errorNumber, int times = 1);
// Runs `plant` with the next temporary name a write is about to create, as someone racing the
// write would see it; once.
void BeforeTemporaryCreated(std::function<void(const std::filesystem::path& temporary)> plant);
void Clear();
}  // namespace faults

}  // namespace engine::files
