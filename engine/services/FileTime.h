#pragma once

#include <filesystem>
#include <string>

namespace engine {

// When a file was last written, in local time as "YYYY-MM-DD HH:MM", or "" when unknown.
std::string FileTimeText(const std::filesystem::path& file);

}  // namespace engine
