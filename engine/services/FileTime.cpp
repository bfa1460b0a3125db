/*
 * Formats a file's last write time as local text, giving "" as soon as any step fails.
 */
#include "engine/services/FileTime.h"

#include <chrono>
#include <ctime>

namespace engine {

std::string FileTimeText(const std::filesystem::path& file) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(file, error);
  if (error) return "";
  // The file clock may count from another epoch than the system clock, so it is converted before
  // to_time_t.
  const auto system = std::chrono::file_clock::to_sys(written);
  const std::time_t t = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  if (!localtime_r(&t, &local)) return "";
  char out[32];
  if (std::strftime(out, sizeof out, "%Y-%m-%d %H:%M", &local) == 0) return "";
  return out;
}

}  // namespace engine
