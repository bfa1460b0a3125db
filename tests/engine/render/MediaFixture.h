#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/World.h"
#include "engine/platform/Files.h"

namespace media_test {

// A folder of content files written for one test, removed afterwards.
class TempContent {
 public:
  explicit TempContent(const std::map<std::string, std::string>& files) {
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("media_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    for (const auto& [path, text] : files) {
      const std::filesystem::path file = root_ / path;
      engine::files::CreateDirectories(file.parent_path());
      engine::files::WriteAll(file, text);
    }
  }
  ~TempContent() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }
  engine::ContentSource Source() const { return engine::ContentSource::Folder(root_); }

 private:
  std::filesystem::path root_;
};

// An SVG of w x h pixels filled with one colour, or split in a left and a right colour.
inline std::string SolidSvg(int w, int h, const std::string& left, const std::string& right = "") {
  const std::string r = right.empty() ? left : right;
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w / 2) +
         "\" height=\"" + std::to_string(h) + "\" fill=\"" + left + "\"/><rect x=\"" +
         std::to_string(w / 2) + "\" y=\"0\" width=\"" + std::to_string(w - w / 2) +
         "\" height=\"" + std::to_string(h) + "\" fill=\"" + r + "\"/></svg>";
}

}  // namespace media_test
