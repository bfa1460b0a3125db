#include "engine/services/FileTime.h"

#include <chrono>
#include <ctime>

namespace engine {

std::string FileTimeText(const std::filesystem::path& file) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(file, error);
  if (error) return "";
#ifdef __EMSCRIPTEN__
  // Its library has no file_clock::to_sys; there the file clock counts from the same epoch as the
  // system clock.
  const auto system = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(written.time_since_epoch()));
#else
  const auto system = std::chrono::file_clock::to_sys(written);
#endif
  return LocalTimeText(std::chrono::system_clock::to_time_t(system));
}

std::string LocalTimeText(std::time_t moment) {
  std::tm local{};
  if (!localtime_r(&moment, &local)) return "";
  char out[32];
  if (std::strftime(out, sizeof out, "%Y-%m-%d %H:%M", &local) == 0) return "";
  return out;
}

}  // namespace engine
