#include "engine/platform/Log.h"

#include "engine/platform/Utf8.h"

#include <algorithm>

namespace engine {

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::OpenFile(const std::filesystem::path& path) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "a");
  return file_ != nullptr;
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
