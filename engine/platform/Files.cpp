#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

#include "engine/platform/Page.h"

namespace engine::files {

namespace fs = std::filesystem;

namespace {

// Longer names than this are refused by the usual file systems.
constexpr std::size_t kMaxNameBytes = 255;
// Tries at a fresh temporary name when one is taken; a clash of two random names is so rare
// that running out means someone keeps planting files at them.
constexpr int kTemporaryAttempts = 16;
// Links followed at most before a chain is taken for a loop, as the kernel counts.
constexpr int kMaxLinks = 40;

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

std::function<void(const fs::path&)>& Planter() {
  static std::function<void(const fs::path&)> plant;
  return plant;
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

fs::path FolderOf(const fs::path& file) {
  const fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

constexpr char kDigits[] = "0123456789abcdef";
constexpr std::size_t kRandomDigits = 16;
constexpr std::string_view kTemporaryEnd = ".tmp";
// A temporary file older than this is a crash's leftover, not a write going on.
constexpr auto kLeftoverAge = std::chrono::hours(1);

// The part of `file`'s name that its temporary files begin with: cut short so that the whole fits.
std::string TemporaryStem(const fs::path& file) {
  std::string name = file.filename().string();
  const std::size_t suffix = 1 + kRandomDigits + kTemporaryEnd.size();
  if (name.size() + suffix > kMaxNameBytes) name.resize(kMaxNameBytes - suffix);
  return name + ".";
}

// "<name>.<16 hex digits>.tmp" beside `file`.
fs::path TemporaryName(const fs::path& file) {
  std::random_device device;
  std::string name = TemporaryStem(file);
  for (std::size_t i = 0; i < kRandomDigits; i += 4) {
    const std::uint32_t value = device();
    for (int shift = 12; shift >= 0; shift -= 4)
      name += kDigits[(value >> shift) & 0xfu];
  }
  return file.parent_path() / (name + std::string(kTemporaryEnd));
}

bool IsTemporaryNameOf(const std::string& name, const fs::path& file) {
  const std::string stem = TemporaryStem(file);
  if (name.size() != stem.size() + kRandomDigits + kTemporaryEnd.size()) return false;
  if (name.compare(0, stem.size(), stem) != 0) return false;
  if (name.compare(name.size() - kTemporaryEnd.size(), kTemporaryEnd.size(), kTemporaryEnd) != 0)
    return false;
  const std::string_view digits = std::string_view(name).substr(stem.size(), kRandomDigits);
  return digits.find_first_not_of(kDigits) == std::string_view::npos;
}

// Removes the temporary files of `file` that a write which never finished (a crash, a kill) left
// behind; nothing else, and none young enough to belong to a write still going on.
void RemoveLeftovers(const fs::path& file) {
  std::error_code ec;
  const auto oldest = fs::file_time_type::clock::now() - kLeftoverAge;
  for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (!IsTemporaryNameOf(path.filename().string(), file)) continue;
    std::error_code old;
    const fs::file_status status = it->symlink_status(old);
    if (old || !fs::is_regular_file(status)) continue;
    if (fs::last_write_time(path, old) < oldest && !old) ::unlink(path.c_str());
  }
}

// A new file of its own beside `file`, created exclusively and never through a link: nothing
// planted at its name, and no other writer, shares it.
int CreateTemporary(const fs::path& file, fs::path* temporary, std::string* error) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    *temporary = TemporaryName(file);
    if (auto plant = std::move(Planter())) {
      Planter() = nullptr;
      plant(*temporary);
    }
    const int fd =
        ::open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  SetError(error, "cannot create a temporary file beside " + file.string());
  return -1;
}

bool WriteOpen(int fd, std::string_view bytes, const fs::path& path, std::string* error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "cannot write " + path.string());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The bytes in a fresh temporary file beside `file`, flushed to disk; its name in `temporary`.
bool WriteTemporary(const fs::path& file, std::string_view bytes, fs::path* temporary,
                    std::string* error) {
  const int fd = CreateTemporary(file, temporary, error);
  if (fd < 0) return false;
  bool ok = WriteOpen(fd, bytes, *temporary, error);
  if (ok && ::fsync(fd) != 0) {
    SetError(error, "cannot flush " + temporary->string());
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    SetError(error, "cannot close " + temporary->string());
    ok = false;
  }
  if (!ok) ::unlink(temporary->c_str());
  return ok;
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
  const auto tooLarge = [&] {
    result.status = ReadResult::Status::kTooLarge;
    result.error = path.string() + " is too large (over " + std::to_string(maxBytes) + " bytes)";
    result.bytes.clear();
    return result;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.error = Reason("cannot read " + path.string());
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error =
        path.string() + (S_ISDIR(info.st_mode) ? " is a folder" : " is not a regular file");
    return result;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  if (info.st_size > 0) result.bytes.reserve(static_cast<std::size_t>(info.st_size));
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
    if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
    result.bytes.append(chunk, static_cast<std::size_t>(n));
  }
  result.status = ReadResult::Status::kOk;
  return result;
}

// A hard link keeps the old bytes under the backup name while the file stays in place; where
// links are not possible, a copy does the same more slowly. The staged name is the write's own
// and is never left over.
void KeepBackup(const fs::path& file, const fs::path& backup, std::string* error) {
  fs::path staged;
  std::string why;
  bool kept = false;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    staged = TemporaryName(backup);
    if (::link(file.c_str(), staged.c_str()) == 0) {
      kept = true;
      break;
    }
    if (errno != EEXIST) break;
  }
  if (!kept) {
    const ReadResult old = Read(file, kDefaultMaxRead);
    why = old.error;
    kept = old.ok() && WriteTemporary(backup, old.bytes, &staged, &why);
  }
  if (kept && Rename(staged, backup, &why)) {
    SyncFolder(FolderOf(backup), error);
    return;
  }
  if (kept) ::unlink(staged.c_str());
  AddProblem(error, "cannot keep a backup of " + file.string() + ": " + why);
}

// Replaces the regular file (or nothing) at `file` through a temporary file of its own.
bool ReplaceFile(const fs::path& file, std::string_view bytes, const fs::path* backup,
                 std::string* error) {
  fs::path temporary;
  if (!WriteTemporary(file, bytes, &temporary, error)) return false;
  std::error_code ec;
  if (backup && fs::is_regular_file(fs::symlink_status(file, ec))) KeepBackup(file, *backup, error);
  std::string why;
  if (!Rename(temporary, file, &why)) {
    if (error) *error = "cannot replace " + file.string() + ": " + why;
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(FolderOf(file), error);
  RemoveLeftovers(file);
  return true;
}

// Writes into a device or FIFO the player named, as a shell's redirection would. A FIFO that
// nobody reads fails at once instead of waiting for a reader.
bool WriteInto(const fs::path& file, std::string_view bytes, std::string* error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENXIO) {
      if (error) *error = "nothing reads the FIFO " + file.string();
    } else {
      SetError(error, "cannot open " + file.string());
    }
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 &&
            (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISFIFO(info.st_mode));
  if (!ok && error) *error = file.string() + " changed while it was opened";
  const int flags = ok ? ::fcntl(fd, F_GETFL) : -1;
  if (ok && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) {
    SetError(error, "cannot write " + file.string());
    ok = false;
  }
  if (ok) {
    // A reader that goes away early ends the write with EPIPE, not the game with SIGPIPE: the
    // signal is held for this thread, and one it raised is taken back before it is let through.
    sigset_t pipe{};
    sigset_t before{};
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t pending{};
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe, &before);
    ok = WriteOpen(fd, bytes, file, error);
    if (!ok && errno == EPIPE && !alreadyPending) {
      const timespec now{};
      sigtimedwait(&pipe, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }
  ::close(fd);
  return ok;
}

// The name at the end of the links starting at `target`, which may not exist yet.
bool FollowLinks(const fs::path& target, fs::path* file, std::string* error) {
  fs::path at = target;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0) {
      if (errno == ENOENT) {
        *file = at;
        return true;
      }
      SetError(error, "cannot write " + target.string());
      return false;
    }
    if (!S_ISLNK(info.st_mode)) {
      *file = at;
      return true;
    }
    std::error_code ec;
    const fs::path next = fs::read_symlink(at, ec);
    if (ec) {
      if (error) *error = "cannot follow the link " + at.string() + ": " + ec.message();
      return false;
    }
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  if (error) *error = "cannot write " + target.string() + ": too many levels of links";
  return false;
}

}  // namespace

namespace faults {

// For a rename or a copy, the path to give is the source. With times at 2, two calls fail and the
// third goes through.
void Inject(Operation operation, const fs::path& path, int errorNumber, int times) {
  Faults().push_back({operation, path, errorNumber, times});
}

void BeforeTemporaryCreated(std::function<void(const fs::path& temporary)> plant) {
  Planter() = std::move(plant);
}

void Clear() {
  Faults().clear();
  Planter() = nullptr;
}

}  // namespace faults

// False for folders, and also when the path cannot be examined.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

ReadResult Read(const fs::path& path, std::size_t maxBytes, Owner owner) {
  ReadResult result;
  if (Injected(faults::Operation::kRead, path)) {
    result.error = Reason("cannot read " + path.string());
    return result;
  }
  // Without O_NONBLOCK a FIFO at the name would wait for a writer for ever.
  int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (owner == Owner::kShared) flags |= O_NOFOLLOW;
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    result.status = errno == ENOENT ? ReadResult::Status::kMissing : ReadResult::Status::kFailed;
    result.error = owner == Owner::kShared && errno == ELOOP
                       ? path.string() + " is a link, which a shared folder may not hold"
                       : Reason("cannot open " + path.string());
    return result;
  }
  result = ReadOpen(fd, path, maxBytes);
  ::close(fd);
  return result;
}

std::optional<std::string> ReadAll(const fs::path& path, std::size_t maxBytes, Owner owner) {
  ReadResult result = Read(path, maxBytes, owner);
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
  const std::string what = "cannot rename " + from.string() + " to " + to.string();
  if (Injected(faults::Operation::kRename, from) || Injected(faults::Operation::kRename, to) ||
      ::rename(from.c_str(), to.c_str()) != 0) {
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

namespace {

bool WriteUnstored(Owner owner, const fs::path& target, std::string_view bytes, std::string* error,
                   const fs::path* backup) {
  if (error) error->clear();
  fs::path file = target;
  if (owner != Owner::kShared && !FollowLinks(target, &file, error)) return false;
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) {
    if (errno != ENOENT) {
      SetError(error, "cannot write " + target.string());
      return false;
    }
    return ReplaceFile(file, bytes, backup, error);
  }
  if (S_ISREG(info.st_mode)) return ReplaceFile(file, bytes, backup, error);
  const bool device = S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISFIFO(info.st_mode);
  if (owner == Owner::kPlayer && device) return WriteInto(file, bytes, error);
  if (error) {
    const char* what = S_ISLNK(info.st_mode)   ? " is a link, which a shared folder may not hold"
                       : S_ISDIR(info.st_mode) ? " is a folder"
                                               : " is not a regular file";
    *error = "cannot write " + target.string() + ": " +
             (file == target ? std::string("it") : file.string()) + what;
  }
  return false;
}

}  // namespace

bool Write(Owner owner, const fs::path& target, std::string_view bytes, std::string* error,
           const fs::path* backup) {
  const bool written = WriteUnstored(owner, target, bytes, error, backup);
  // A page keeps the folder in the browser's storage, copied there after every write.
  if (written) page::DataWritten();
  return written;
}

bool ReplaceAtomically(const fs::path& target, std::string_view bytes, const fs::path* backup,
                       std::string* error) {
  return Write(Owner::kGame, target, bytes, error, backup);
}

}  // namespace engine::files
