/*
 * Checks how a ContentSource finds files by relative path, both in a built-in table and in a
 * folder on disk. Exists and Read share one rule: a path that is absent or refused gives false or
 * an empty result instead of an error. The folder tests build a directory under the system's
 * temporary folder and remove it at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Content.h"

namespace engine {
namespace {

// Built-in tables come sorted by path from the build; a hand-made one (tests) may not be.
const ContentFile kSorted[] = {{"a/..b", "3"}, {"a/b.json", "1"}, {"a/c.json", "2"}, {"z", "4"}};
// The same entries as kSorted in another order, so kSorted can serve as the expected answer for
// both.
const ContentFile kUnsorted[] = {{"z", "4"}, {"a/c.json", "2"}, {"a/..b", "3"}, {"a/b.json", "1"}};

TEST(ContentSource, FindsEveryBuiltInFileInSortedAndUnsortedTables) {
  for (const auto& source :
       {ContentSource::Embedded(kSorted), ContentSource::Embedded(kUnsorted)}) {
    for (const ContentFile& f : kSorted) {
      EXPECT_TRUE(source.Exists(f.path)) << f.path;
      EXPECT_EQ(source.Read(f.path), std::string(f.data)) << f.path;
    }
    // This path would sort between "a/c.json" and "z", so a search that stops at the nearest entry
    // must still compare for equality. Likewise "a" is only the start of other paths.
    EXPECT_FALSE(source.Exists("a/d.json"));
    EXPECT_FALSE(source.Read("a"));
  }
}

TEST(ContentSource, PathsThatCouldLeaveTheContentFolderAreRefused) {
  // The process id keeps test runs at the same time out of each other's folder.
  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("castle-content-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "inner");
  std::ofstream(root / "inner" / "a.json") << "{}";
  // A real file just outside the content folder, so "../secret.json" is refused by rule and not
  // because nothing is there.
  std::ofstream(root / "secret.json") << "{}";
  const ContentSource folder = ContentSource::Folder(root / "inner");
  // The table really holds these two paths, so a lookup without the path check would find them.
  const ContentFile files[] = {{"../secret.json", "x"}, {"inner/../a.json", "x"}};
  const ContentSource embedded = ContentSource::Embedded(files);
  for (const char* path :
       {"../secret.json", "inner/../a.json", "..", "a/..", "/etc/passwd", "inner\\a.json", ""}) {
    EXPECT_FALSE(folder.Exists(path)) << path;
    EXPECT_FALSE(folder.Read(path)) << path;
    EXPECT_FALSE(embedded.Read(path)) << path;
  }
  EXPECT_TRUE(folder.Read("a.json"));
  EXPECT_TRUE(ContentSource::Embedded(kSorted).Read("a/..b")) << "a name may begin with dots";
  std::filesystem::remove_all(root);
}

// A content folder is a modder's: a FIFO in it reads as no file instead of holding the start.
TEST(ContentSource, AFifoInTheContentFolderReadsAsNoFile) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("castle-content-fifo-" + std::to_string(::getpid()));
  // Clears what an earlier run may have left, since mkfifo fails on a name that exists.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
  // plain open would hang the test.
  ASSERT_EQ(::mkfifo((root / "levels.json").c_str(), 0600), 0);
  const ContentSource folder = ContentSource::Folder(root);
  EXPECT_FALSE(folder.Exists("levels.json"));
  EXPECT_FALSE(folder.Read("levels.json"));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
