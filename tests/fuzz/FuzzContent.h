#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fuzz {

// A file of the repository's content, read once by the target that needs it.
inline std::string ContentFile(const std::string& path) {
  std::ifstream in(std::filesystem::path(CASTLE_SOURCE_DIR) / "content" / path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace fuzz
