#include "engine/platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/Utf8.h"

#include <algorithm>

namespace engine {

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::OpenFile(const std::filesystem::path& path) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  // The log is the game's own file: a link is followed, but a FIFO or a device at its name is not
  // written (opening a FIFO would wait for a reader, and one that left would end the game).
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat info {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || !(file_ = ::fdopen(fd, "a"))) {
    ::close(fd);
    return false;
  }
  return true;
}

void Log::Write(std::string_view text) {
  // A parser's message may quote half a character: the file and a dump's JSON must still read.
  const std::string line = utf8::Sanitized(text);
  lines_.push_back(line);
  // Keep the memory of a very long run bounded; the file keeps everything.
  if (lines_.size() > 100000) lines_.erase(lines_.begin(), lines_.begin() + 50000);
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (file_) {
    std::fprintf(file_, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(file_);
  }
}

std::size_t Log::Count(std::string_view line) const {
  return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace engine
