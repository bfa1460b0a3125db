#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine::files {

namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
}

bool WriteAndSync(const fs::path& path, std::string_view bytes, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetError(error, "cannot create " + path.string());
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "cannot write " + path.string());
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    SetError(error, "cannot flush " + path.string());
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    SetError(error, "cannot close " + path.string());
    return false;
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::optional<std::string> ReadAll(const fs::path& path, std::size_t maxBytes) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool WriteAll(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool Delete(const fs::path& path) {
  std::error_code ec;
  return fs::remove(path, ec);
}

bool Rename(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

bool CreateDirectories(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

bool ReplaceAtomically(const fs::path& target, std::string_view bytes, const fs::path* backup,
                       std::string* error) {
  const fs::path folder = target.parent_path();
  fs::path temp = target;
  temp += ".tmp";
  if (!WriteAndSync(temp, bytes, error)) {
    Delete(temp);
    return false;
  }
  if (backup && Exists(target)) {
    // A hard link keeps the old bytes under the backup name while the target stays in place;
    // where links are not possible, a copy does the same more slowly.
    fs::path staged = *backup;
    staged += ".tmp";
    std::error_code ec;
    fs::remove(staged, ec);
    fs::create_hard_link(target, staged, ec);
    if (ec) {
      ec.clear();
      fs::copy_file(target, staged, fs::copy_options::overwrite_existing, ec);
    }
    if (!ec) fs::rename(staged, *backup, ec);
    if (ec && error) *error = "cannot keep a backup of " + target.string() + ": " + ec.message();
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    SetError(error, "cannot replace " + target.string());
    Delete(temp);
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace engine::files
