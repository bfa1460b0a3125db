/*
 * Exercises the engine's file layer on a real temporary folder: whole-file writes and reads,
 * atomic replacement with a backup, and the data folder that a Platform sets up. Each test works
 * in the fixture's own folder and compares the returned result and error text with what is then on
 * disk. Failures are produced by injected faults, by a missing parent folder, by a file standing
 * where a folder is needed, and by a process limit. Injected faults outlive the call that sets
 * them, so they have to be cleared before the next ordinary write.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Culture.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"

namespace {

namespace fs = std::filesystem;
namespace files = engine::files;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time apart, and the test name keeps
    // tests within one process apart.
    dir = fs::temp_directory_path() /
          ("castle-files-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left a folder of this name, and its files would
    // upset the checks for absence and the entry count.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // Faults are set through free functions and not held by the fixture, so one left by a test
    // that stopped early would reach the next test.
    files::faults::Clear();
    fs::remove_all(dir);
  }
  // Counts only what lies directly in the folder, so a stray temporary shows up whatever its name.
  int Entries() const {
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
      ++entries;
    return entries;
  }
  fs::path dir;
};

TEST_F(FilesTest, AtomicReplaceKeepsThePreviousFileAsBackupAndLeavesNoTemporary) {
  const fs::path target = dir / "save.dat";
  const fs::path backup = dir / "save.dat.bak";
  ASSERT_TRUE(files::ReplaceAtomically(target, "first", &backup));
  EXPECT_EQ(files::ReadAll(target), "first");
  EXPECT_FALSE(files::Exists(backup)) << "nothing to back up the first time";
  // Starts with text in it to show that a successful replace clears the caller's string.
  std::string error = "left over";
  ASSERT_TRUE(files::ReplaceAtomically(target, "second", &backup, &error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(files::ReadAll(target), "second");
  EXPECT_EQ(files::ReadAll(backup), "first");
  // The target and its backup make two; a temporary left behind would make a third.
  EXPECT_EQ(Entries(), 2);
}

TEST_F(FilesTest, FailedReplaceLeavesTheOldFileUntouched) {
  const fs::path target = dir / "save.dat";
  ASSERT_TRUE(files::WriteAll(target, "old"));
  std::string error;
  EXPECT_FALSE(files::ReplaceAtomically(dir / "missing" / "save.dat", "new", nullptr, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(files::ReadAll(target), "old");
}

// A save that goes wrong half way says why and leaves neither "save.dat.tmp" nor
// "save.dat.bak.tmp" behind; the new bytes are in place only when it reports success.
TEST_F(FilesTest, ReplaceReportsEveryFailureAndLeavesNoTemporary) {
  using Op = files::faults::Operation;
  struct Case {
    const char* what;
    Op operation;
    const char* faultPath;  // relative to the folder; empty: the folder itself
    // Both the expected return value and whether the new bytes are in place. A failed backup or
    // folder flush still gives true, so a caller has to read the error text as well to learn of
    // it.
    bool replaced;
    const char* errorPart;
  };
  const Case cases[] = {
      {"backup cannot be renamed into place", Op::kRename, "save.dat.bak.tmp", true,
       "cannot keep a backup of"},
      {"new file cannot be renamed into place", Op::kRename, "save.dat.tmp", false,
       "cannot replace"},
      {"folder cannot be flushed", Op::kSyncFolder, "", true, "cannot flush the folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from an empty folder, so that a backup made by the case before cannot
    // influence this one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path target = dir / "save.dat";
    const fs::path backup = dir / "save.dat.bak";
    ASSERT_TRUE(files::ReplaceAtomically(target, "old", &backup));
    // Injected only after the first replace, which has to succeed to provide the old content. EIO
    // is the code whose system text is "Input/output error", looked for below.
    files::faults::Inject(c.operation, *c.faultPath ? dir / c.faultPath : dir, EIO);
    std::string error;
    EXPECT_EQ(files::ReplaceAtomically(target, "new", &backup, &error), c.replaced);
    files::faults::Clear();
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    EXPECT_NE(error.find("Input/output error"), std::string::npos) << error;
    EXPECT_EQ(files::ReadAll(target), c.replaced ? "new" : "old");
    EXPECT_FALSE(files::Exists(dir / "save.dat.tmp"));
    EXPECT_FALSE(files::Exists(dir / "save.dat.bak.tmp"));
  }
}

// Under a file-size limit the write fails like a full disk instead of the signal killing the
// game half way through its save. Run in a child so that the limit and a death stay there.
TEST_F(FilesTest, FileSizeLimitFailsTheSaveInsteadOfKillingTheGame) {
  const fs::path target = dir / "save.dat";
  const fs::path backup = dir / "save.dat.bak";
  ASSERT_TRUE(files::WriteAll(target, "old"));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::ManualClock clock;
    // SIGXFSZ ends a process by default, and a write past the limit returns an error only when the
    // signal is ignored or handled. The Platform is the only engine set-up the child does before
    // it saves.
    const engine::Platform platform(dir, clock, "English");
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Lowers the soft limit alone, which needs no privilege. The 5000 bytes saved below cross the
    // 1000 allowed, so the write cannot complete.
    limit.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool saved = files::ReplaceAtomically(target, std::string(5000, 'x'), &backup, &error);
    // Test expectations recorded in the child would not reach the parent, so both conditions are
    // folded into the exit code.
    const bool reported = error.find("File too large") != std::string::npos;
    ::_exit(!saved && reported ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Has to come before the exit code is read, which means something only for a child that exited
  // by itself.
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail with \"File too large\"";
  EXPECT_EQ(files::ReadAll(target), "old");
  EXPECT_FALSE(files::Exists(dir / "save.dat.tmp"));
  EXPECT_FALSE(files::Exists(dir / "save.dat.bak.tmp"));
}

TEST_F(FilesTest, ReadTellsAFileThatCannotBeReadFromAMissingOrOversizedOne) {
  using Status = files::ReadResult::Status;
  ASSERT_TRUE(files::WriteAll(dir / "big", std::string(100, 'x')));
  fs::create_directories(dir / "folder");
  struct Case {
    const char* name;
    std::size_t maxBytes;
    Status status;
  };
  // The limit is inclusive: 100 bytes are read with a limit of 100 and refused with 99. A folder
  // exists but cannot be read as a file, which sets it apart from a missing name.
  const Case cases[] = {
      {"big", 100, Status::kOk},
      {"big", 99, Status::kTooLarge},
      {"none", 100, Status::kMissing},
      {"folder", 100, Status::kFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " up to " + std::to_string(c.maxBytes));
    const files::ReadResult read = files::Read(dir / c.name, c.maxBytes);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.bytes.size(), c.status == Status::kOk ? 100u : 0u);
    EXPECT_EQ(read.error.empty(), c.status == Status::kOk) << read.error;
    EXPECT_EQ(files::ReadAll(dir / c.name, c.maxBytes).has_value(), c.status == Status::kOk);
  }
}

TEST_F(FilesTest, DataFolderThatCannotBeCreatedSaysWhy) {
  ASSERT_TRUE(files::WriteAll(dir / "file", "in the way"));
  engine::ManualClock clock;
  // The path runs through a regular file, so the system refuses to create the folder. Construction
  // still completes, and the reason is kept for the caller to ask for.
  const engine::Platform blocked(dir / "file" / "data", clock, "English");
  EXPECT_NE(blocked.DataDirectoryProblem().find("Not a directory"), std::string::npos)
      << blocked.DataDirectoryProblem();
  const engine::Platform fine(dir / "data", clock, "English");
  EXPECT_EQ(fine.DataDirectoryProblem(), "");
  EXPECT_TRUE(fs::is_directory(dir / "data"));
}

}  // namespace
