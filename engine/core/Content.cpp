/*
 * Serves content files by relative path from one of two places, a table in memory or a folder on
 * disk. The factory that makes the source fixes which one it uses, and the queries branch on that.
 * Paths are checked before a lookup, and a refused path gives the same answer as a missing file.
 */
#include "engine/core/Content.h"

#include <algorithm>

#include "engine/platform/Files.h"

namespace engine {

namespace {

// Content paths never leave the content folder: no absolute paths, no "..".
bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
    return false;
  // Only a whole part equal to ".." is refused: "a/../b" fails at its second part, while "a..b"
  // passes. After the last part, start becomes size + 1, which ends the loop.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool ByPath(const ContentFile& file, std::string_view path) {
  return file.path < path;
}

bool InFolder(std::string_view path, std::string_view folder) {
  if (folder.empty()) return true;
  std::string prefix(folder);
  // The added slash keeps "fonts" from matching "fonts2/a.png".
  if (prefix.back() != '/') prefix += '/';
  return path.starts_with(prefix);
}

}  // namespace

ContentSource ContentSource::Embedded(std::span<const ContentFile> files) {
  ContentSource source;
  // Only a view is kept, so the caller's array must outlive the source. An unsorted table still
  // works, searched one by one.
  source.embedded_ = files;
  source.sorted_ = std::is_sorted(files.begin(), files.end(),
                                  [](const auto& a, const auto& b) { return a.path < b.path; });
  return source;
}

ContentSource ContentSource::Folder(std::filesystem::path root) {
  ContentSource source;
  source.root_ = std::move(root);
  source.fromFolder_ = true;
  return source;
}

const ContentFile* ContentSource::FindEmbedded(std::string_view path) const {
  if (sorted_) {
    const auto it = std::lower_bound(embedded_.begin(), embedded_.end(), path, ByPath);
    // lower_bound gives the first path not below the wanted one, which may be a different file.
    return it != embedded_.end() && it->path == path ? &*it : nullptr;
  }
  const auto it = std::find_if(embedded_.begin(), embedded_.end(),
                               [&](const ContentFile& f) { return f.path == path; });
  return it != embedded_.end() ? &*it : nullptr;
}

std::optional<std::string> ContentSource::Read(std::string_view path) const {
  if (!SafeRelative(path)) return std::nullopt;
  if (!fromFolder_) {
    const ContentFile* file = FindEmbedded(path);
    return file ? std::optional<std::string>(std::string(file->data)) : std::nullopt;
  }
  // Regular files only, never waiting on a FIFO in a modder's folder.
  return files::ReadAll(root_ / std::filesystem::path(path));
}

bool ContentSource::Exists(std::string_view path) const {
  if (!SafeRelative(path)) return false;
  if (!fromFolder_) return FindEmbedded(path) != nullptr;
  std::error_code ec;
  return std::filesystem::is_regular_file(root_ / std::filesystem::path(path), ec);
}

std::vector<std::string> ContentSource::List(std::string_view folder,
                                             std::string_view suffix) const {
  std::vector<std::string> out;
  if (!fromFolder_) {
    for (const ContentFile& f : embedded_) {
      if (InFolder(f.path, folder) && f.path.ends_with(suffix)) out.emplace_back(f.path);
    }
  } else {
    std::error_code ec;
    const auto base = root_ / std::filesystem::path(folder);
    // A folder that cannot be opened sets ec at once, and the list stays empty.
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      // Relative to the root, not to `folder`, so the result can be passed straight to Read.
      std::string rel = std::filesystem::relative(it->path(), root_, ec).generic_string();
      if (!ec && rel.ends_with(suffix)) out.push_back(std::move(rel));
    }
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

std::string ContentSource::Describe() const {
  return fromFolder_ ? "content folder " + root_.string() : std::string("built-in content");
}

}  // namespace engine
