/*
 * Reads whole files under a size limit and replaces files so that the target name holds either the
 * old bytes or the new ones. A replacement is written to a temporary file, flushed, renamed over
 * the target, and then the folder is flushed; that order is what makes it last. Failures come back
 * as a result plus a text built from errno. Tests can make chosen operations fail through a shared
 * list of faults, which the operations consult before doing the real work.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine::files {

namespace fs = std::filesystem;

namespace {

// times counts the failures still to come: 0 is used up, and a negative count lasts until Clear.
struct Fault {
  faults::Operation operation;
  fs::path path;
  int errorNumber = 0;
  int times = 0;
};

std::vector<Fault>& Faults() {
  static std::vector<Fault> faults;
  return faults;
}

// True (with errno set) when a test asked this operation on this path to fail.
bool Injected(faults::Operation operation, const fs::path& path) {
  for (Fault& fault : Faults()) {
    // Paths are compared as spelled, so "./a" does not match a fault set on "a".
    if (fault.operation != operation || fault.path != path || fault.times == 0) continue;
    if (fault.times > 0) --fault.times;
    errno = fault.errorNumber;
    return true;
  }
  return false;
}

// Reads errno, so it must run before close or any other call that could change it.
std::string Reason(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

void SetError(std::string* error, const std::string& what) {
  if (error) *error = Reason(what);
}

// Appends where SetError overwrites, so problems that do not stop a replacement can pile up in one
// text.
void AddProblem(std::string* error, const std::string& problem) {
  if (!error) return;
  if (!error->empty()) *error += "; ";
  *error += problem;
}

bool WriteAndSync(const fs::path& path, std::string_view bytes, std::string* error) {
  // A file created here is open to its owner alone. Truncating clears whatever an interrupted run
  // left under the temporary name.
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
    // write may take only part of the bytes; the loop goes on from there.
    done += static_cast<std::size_t>(n);
  }
  // Must come before the caller's rename, or after a power cut the target name could lead to data
  // that never reached the disk.
  if (::fsync(fd) != 0) {
    SetError(error, "cannot flush " + path.string());
    ::close(fd);
    return false;
  }
  // Some file systems report a failed write only on close.
  if (::close(fd) != 0) {
    SetError(error, "cannot close " + path.string());
    return false;
  }
  return true;
}

// Makes the renames in `folder` last through a power cut.
bool SyncFolder(const fs::path& folder, std::string* error) {
  // A bare file name has an empty parent path, which stands for the current folder. Faults for it
  // must be set on ".".
  const fs::path where = folder.empty() ? fs::path(".") : folder;
  const std::string what = "cannot flush the folder " + where.string();
  if (Injected(faults::Operation::kSyncFolder, where)) {
    AddProblem(error, Reason(what));
    return false;
  }
  const int fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    AddProblem(error, Reason(what));
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  if (!synced) AddProblem(error, Reason(what));
  ::close(fd);
  return synced;
}

// Reads until the end of the file, refusing to hold more than maxBytes.
ReadResult ReadOpen(int fd, const fs::path& path, std::size_t maxBytes) {
  ReadResult result;
  struct stat info {};
  // The size only saves reallocations. The file may grow while it is read, so the loop enforces
  // the limit itself.
  if (::fstat(fd, &info) == 0 && info.st_size > 0 &&
      static_cast<std::uintmax_t>(info.st_size) <= maxBytes) {
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = ReadResult::Status::kFailed;
      result.error = Reason("cannot read " + path.string());
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    // A file of exactly maxBytes passes. With a limit of 10 and 8 bytes held, 3 more make 11, and
    // the bytes are dropped so that no caller sees part of a file.
    if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      result.status = ReadResult::Status::kTooLarge;
      result.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
      result.bytes.clear();
      return result;
    }
    result.bytes.append(chunk, static_cast<std::size_t>(n));
  }
  result.status = ReadResult::Status::kOk;
  return result;
}

// A hard link keeps the old bytes under the backup name while the target stays in place; where
// links are not possible, a copy does the same more slowly. The staged name is never left over.
void KeepBackup(const fs::path& target, const fs::path& backup, std::string* error) {
  fs::path staged = backup;
  staged += ".tmp";
  std::error_code ec;
  // A hard link cannot be made over an existing name, so a stale one has to go first.
  fs::remove(staged, ec);
  // Both names now share the same bytes on disk, so the target must be replaced by a rename;
  // writing into it would change the backup as well.
  fs::create_hard_link(target, staged, ec);
  if (ec) {
    ec.clear();
    fs::copy_file(target, staged, fs::copy_options::overwrite_existing, ec);
  }
  std::string why = ec.message();
  // The old backup stays until this rename, so failing to stage a new one does not lose it.
  if (!ec && Rename(staged, backup, &why)) {
    SyncFolder(backup.parent_path(), error);
    return;
  }
  Delete(staged);
  AddProblem(error, "cannot keep a backup of " + target.string() + ": " + why);
}

}  // namespace

namespace faults {

// For a rename or a copy, the path to give is the source. With times at 2, two calls fail and the
// third goes through.
void Inject(Operation operation, const fs::path& path, int errorNumber, int times) {
  Faults().push_back({operation, path, errorNumber, times});
}

void Clear() {
  Faults().clear();
}

}  // namespace faults

// False for folders, and also when the path cannot be examined.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

ReadResult Read(const fs::path& path, std::size_t maxBytes) {
  ReadResult result;
  if (Injected(faults::Operation::kRead, path)) {
    result.error = Reason("cannot read " + path.string());
    return result;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only a file that is not there counts as missing; one that cannot be opened for another
    // reason, such as permissions, is a failure.
    result.status = errno == ENOENT ? ReadResult::Status::kMissing : ReadResult::Status::kFailed;
    result.error = Reason("cannot open " + path.string());
    return result;
  }
  result = ReadOpen(fd, path, maxBytes);
  ::close(fd);
  return result;
}

std::optional<std::string> ReadAll(const fs::path& path, std::size_t maxBytes) {
  ReadResult result = Read(path, maxBytes);
  if (!result.ok()) return std::nullopt;
  return std::move(result.bytes);
}

bool WriteAll(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// False both when nothing was there and when removal failed; the cleanup calls here ignore the
// result.
bool Delete(const fs::path& path) {
  std::error_code ec;
  return fs::remove(path, ec);
}

bool Rename(const fs::path& from, const fs::path& to, std::string* error) {
  // Built before the rename, so that making the text cannot disturb errno.
  const std::string what = "cannot rename " + from.string() + " to " + to.string();
  if (Injected(faults::Operation::kRename, from) || ::rename(from.c_str(), to.c_str()) != 0) {
    SetError(error, what);
    return false;
  }
  return true;
}

bool Copy(const fs::path& from, const fs::path& to, std::string* error) {
  if (Injected(faults::Operation::kCopy, from)) {
    SetError(error, "cannot copy " + from.string());
    return false;
  }
  // Holds the whole source in memory, and a read fault set on the source fails the copy too.
  ReadResult source = Read(from);
  if (!source.ok()) {
    if (error) *error = "cannot copy " + from.string() + ": " + source.error;
    return false;
  }
  return ReplaceAtomically(to, source.bytes, nullptr, error);
}

bool CreateDirectories(const fs::path& path, std::string* error) {
  std::error_code ec;
  fs::create_directories(path, ec);
  std::error_code check;
  // Judged by the outcome, so a folder that already exists is a success whatever ec says.
  if (fs::is_directory(path, check)) return true;
  if (error) *error = ec ? ec.message() : "a file of that name is in the way";
  return false;
}

bool ReplaceAtomically(const fs::path& target, std::string_view bytes, const fs::path* backup,
                       std::string* error) {
  // Cleared because a true result can still leave text here: a backup or folder flush that failed
  // while the target was replaced.
  if (error) error->clear();
  const fs::path folder = target.parent_path();
  // Kept in the target's folder, since rename cannot cross file systems.
  fs::path temp = target;
  temp += ".tmp";
  if (!WriteAndSync(temp, bytes, error)) {
    Delete(temp);
    return false;
  }
  // Runs only once the new bytes are on disk, so a failed write leaves the earlier backup alone. A
  // failed backup does not stop the replacement.
  if (backup && Exists(target)) KeepBackup(target, *backup, error);
  std::string why;
  if (!Rename(temp, target, &why)) {
    if (error) *error = "cannot replace " + target.string() + ": " + why;
    Delete(temp);
    return false;
  }
  // The target already holds the new bytes, so a failure here is only noted in error.
  SyncFolder(folder, error);
  return true;
}

}  // namespace engine::files
