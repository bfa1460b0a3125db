#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: every line goes to standard error, to the log file once one is opened, and is
// kept in memory so a headless run can put the lines of the run into its dump. Lines are kept
// well-formed UTF-8 everywhere: a byte that is not is replaced by U+FFFD.
class Log {
 public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Appends to the file from now on; returns false (and keeps logging elsewhere) if it can't or
  // if the name holds no regular file (a FIFO, a device).
  bool OpenFile(const std::filesystem::path& path);
  void SetEchoToStderr(bool echo) { echo_ = echo; }

  void Write(std::string_view line);
  const std::vector<std::string>& Lines() const { return lines_; }
  // How many lines equal `line` exactly.
  std::size_t Count(std::string_view line) const;
  void ClearMemory() { lines_.clear(); }

 private:
  std::FILE* file_ = nullptr;
  bool echo_ = true;
  std::vector<std::string> lines_;
};

}  // namespace engine
