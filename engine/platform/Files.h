#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

bool Exists(const std::filesystem::path& path);
// The whole file, or nothing if it can't be read or is larger than maxBytes.
std::optional<std::string> ReadAll(const std::filesystem::path& path,
                                   std::size_t maxBytes = std::size_t{64} << 20);
// Creates or truncates the file and writes the bytes; no atomicity (see ReplaceAtomically).
bool WriteAll(const std::filesystem::path& path, std::string_view bytes);
bool Delete(const std::filesystem::path& path);
bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
bool CreateDirectories(const std::filesystem::path& path);

// Replaces `target` with `bytes` so that a crash at any moment leaves either the old or the new
// file complete: the bytes go to a temporary file in the same folder, which is flushed to disk
// and renamed over the target; then the folder is flushed. When `backup` is given, the previous
// target is kept there first (the target itself never goes missing on the way). On failure the
// old target is untouched and `error` says why.
bool ReplaceAtomically(const std::filesystem::path& target, std::string_view bytes,
                       const std::filesystem::path* backup = nullptr, std::string* error = nullptr);

}  // namespace engine::files
