#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

inline constexpr std::size_t kDefaultMaxRead = std::size_t{64} << 20;

bool Exists(const std::filesystem::path& path);

// What reading a whole file found. kFailed means the bytes could not be read (an I/O error, no
// permission): the file may well be good, so it must not be taken for a broken one.
struct ReadResult {
  enum class Status { kOk, kMissing, kTooLarge, kFailed };
  Status status = Status::kFailed;
  std::string bytes;  // the whole file when kOk
  std::string error;  // why, when not kOk
  bool ok() const { return status == Status::kOk; }
};
ReadResult Read(const std::filesystem::path& path, std::size_t maxBytes = kDefaultMaxRead);
// The whole file, or nothing if it can't be read or is larger than maxBytes.
std::optional<std::string> ReadAll(const std::filesystem::path& path,
                                   std::size_t maxBytes = kDefaultMaxRead);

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
// file complete: the bytes go to a temporary file in the same folder, which is flushed to disk
// and renamed over the target; then the folder is flushed. When `backup` is given, the previous
// target is kept there first (the target itself never goes missing on the way). On failure the
// old target is untouched, no temporary file is left and `error` says why. On success `error`
// is empty, or says what went wrong on the way (no backup kept, the folder not flushed).
bool ReplaceAtomically(const std::filesystem::path& target, std::string_view bytes,
                       const std::filesystem::path* backup = nullptr, std::string* error = nullptr);

// A seam for tests: makes file operations on one path fail as a broken disk would.
namespace faults {
enum class Operation { kRead, kCopy, kRename, kSyncFolder };
// The next `times` calls of `operation` on `path` (the source of a copy or rename, the folder
// of a flush) fail with errno `errorNumber`; times < 0 makes every call fail.
void Inject(Operation operation, const std::filesystem::path& path, int errorNumber, int times = 1);
void Clear();
}  // namespace faults

}  // namespace engine::files
