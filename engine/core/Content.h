#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A content file is broken. The engine's callback guard lets it through: the game cannot go on
// without its content, so start-up stops with the message naming the file.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One file of content built into the executable.
struct ContentFile {
  std::string_view path;  // relative to the content folder, with '/' separators
  std::string_view data;
};

// Where the game's data comes from: the files built into the executable, or a folder on disk
// (for modding and tests). Paths are relative, with '/' separators.
class ContentSource {
 public:
  static ContentSource Embedded(std::span<const ContentFile> files);
  static ContentSource Folder(std::filesystem::path root);

  std::optional<std::string> Read(std::string_view path) const;
  bool Exists(std::string_view path) const;
  // Files directly or indirectly under `folder` whose names end in `suffix`, sorted.
  std::vector<std::string> List(std::string_view folder, std::string_view suffix = "") const;
  // Where the content comes from, for error messages.
  std::string Describe() const;

 private:
  const ContentFile* FindEmbedded(std::string_view path) const;

  std::span<const ContentFile> embedded_;
  bool sorted_ = false;  // the built-in table is sorted by path, so it is searched by halves
  std::filesystem::path root_;
  bool fromFolder_ = false;
};

}  // namespace engine
