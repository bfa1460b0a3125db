/*
 * Checks that replacing a save file with another record first sets the old file aside under a
 * numbered, dated name, and that a failed copy stops the replacement. The tests share a fixture
 * that gives each one its own temporary folder, a quiet log and a fixed local time, which makes
 * the kept names predictable. A test usually writes a save with SaveGame, calls ReplaceProgress,
 * then compares the bytes on disk and the kept copies with what it expects.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/persistence/ReplacedProgress.h"
#include "game/persistence/SaveSystem.h"
#include "tests/game/persistence/TempFolder.h"

namespace {

using game::SaveData;
using game::SaveSystem;
namespace files = engine::files;

class ReplacedProgress : public ::testing::Test {
 protected:
  ReplacedProgress() { log.SetEchoToStderr(false); }
  // Injected faults live outside the fixture, so they are cleared here, which also covers a test
  // that an ASSERT ended early.
  ~ReplacedProgress() override { files::faults::Clear(); }

  static SaveData Record(int day) {
    SaveData record;
    record._day = day;
    return record;
  }
  std::vector<std::string> KeptNames() const {
    std::vector<std::string> names;
    // The names keep the order ReplacedProgressFiles gives them, so a comparison with this list
    // also checks that the highest number comes first.
    for (const auto& copy : game::ReplacedProgressFiles(file))
      names.push_back(copy.path.filename().string());
    return names;
  }

  game::testing::TempFolder folder;
  engine::Log log;
  // Must stay declared after folder: members are initialised in declaration order and this path is
  // built from it.
  const std::filesystem::path file = folder / "currentinfo.dat";
  // These fields appear in the kept names as 20270103-0905.
  const engine::LocalDateTime when = *engine::LocalDateTime::FromFields(2027, 1, 3, 9, 5);
};

TEST_F(ReplacedProgress, TheReplacedFileIsKeptByteForByteUnderANumberedDatedName) {
  ASSERT_TRUE(SaveSystem::SaveGame(file, Record(17), log));
  // Read before the replacement, because afterwards the file holds day 3.
  const std::string day17 = *files::ReadAll(file);
  const auto replaced = game::ReplaceProgress(file, Record(3), when, log);
  EXPECT_TRUE(replaced.saved);
  ASSERT_TRUE(replaced.kept);
  EXPECT_EQ(*replaced.kept, folder / "currentinfo.dat.replaced-1-20270103-0905");
  EXPECT_EQ(files::ReadAll(*replaced.kept), day17);
  EXPECT_EQ(files::ReadAll(file), SaveSystem::ToFileBytes(Record(3)));
  EXPECT_EQ(log.Count("Previous progress kept as " + replaced.kept->string()), 1u);
}

TEST_F(ReplacedProgress, WithoutASaveFileNothingIsKept) {
  const auto replaced = game::ReplaceProgress(file, Record(3), when, log);
  EXPECT_TRUE(replaced.saved);
  EXPECT_FALSE(replaced.kept);
  EXPECT_TRUE(KeptNames().empty());
}

// Numbers count on past the highest kept, whatever else lies in the folder; the newest five stay.
TEST_F(ReplacedProgress, NumbersCountOnAndTheNewestFiveStay) {
  ASSERT_TRUE(SaveSystem::SaveGame(file, Record(1), log));
  // Names that resemble kept copies but must not count. If the 40 of other.dat did, the first new
  // copy would be 41 instead of 10.
  for (const char* other : {"currentinfo.dat.replaced-x", "currentinfo.dat.replaced-0-1",
                            "other.dat.replaced-40-20270101-0000", "currentinfo.dat.bad-1"})
    ASSERT_TRUE(files::WriteAll(folder / other, "?"));
  ASSERT_TRUE(files::WriteAll(folder / "currentinfo.dat.replaced-9-20261231-2359", "old"));
  // Six replacements keep copies 10 to 15. With the old 9 that makes seven, so 9 and 10 go and 11
  // to 15 stay.
  for (int day = 2; day <= 7; ++day)
    ASSERT_TRUE(game::ReplaceProgress(file, Record(day), when, log).saved);
  EXPECT_EQ(KeptNames(), (std::vector<std::string>{
                             "currentinfo.dat.replaced-15-20270103-0905",
                             "currentinfo.dat.replaced-14-20270103-0905",
                             "currentinfo.dat.replaced-13-20270103-0905",
                             "currentinfo.dat.replaced-12-20270103-0905",
                             "currentinfo.dat.replaced-11-20270103-0905",
                         }));
  EXPECT_FALSE(files::Exists(folder / "currentinfo.dat.replaced-9-20261231-2359"));
  EXPECT_TRUE(files::Exists(folder / "currentinfo.dat.replaced-x"));
  EXPECT_TRUE(files::Exists(folder / "other.dat.replaced-40-20270101-0000"));
}

TEST_F(ReplacedProgress, ProgressThatCannotBeKeptIsNotReplaced) {
  ASSERT_TRUE(SaveSystem::SaveGame(file, Record(17), log));
  const std::string day17 = *files::ReadAll(file);
  // The copy of the save fails as on a full disk, so the replacement has to stop before it touches
  // the file.
  files::faults::Inject(files::faults::Operation::kCopy, file, ENOSPC);
  const auto replaced = game::ReplaceProgress(file, Record(3), when, log);
  EXPECT_FALSE(replaced.saved);
  EXPECT_FALSE(replaced.kept);
  EXPECT_EQ(files::ReadAll(file), day17);
}

}  // namespace
