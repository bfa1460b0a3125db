#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace engine {

// When a file was last written, in local time as "YYYY-MM-DD HH:MM", or "" when unknown.
std::string FileTimeText(const std::filesystem::path& file);
// A moment given in seconds since 1970 (UTC), in local time as FileTimeText writes it.
std::string LocalTimeText(std::time_t moment);

}  // namespace engine
