#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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
    dir = fs::temp_directory_path() /
          ("castle-files-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    files::faults::Clear();
    fs::remove_all(dir);
  }
  // The write's own temporary files left in the folder.
  int Leftovers() const {
    int left = 0;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".tmp") ++left;
    return left;
  }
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

// A save that goes wrong half way says why and leaves none of its temporary files behind; the
// new bytes are in place only when it reports success.
TEST_F(FilesTest, ReplaceReportsEveryFailureAndLeavesNoTemporary) {
  using Op = files::faults::Operation;
  struct Case {
    const char* what;
    Op operation;
    const char* faultPath;  // the file renamed into place, in the folder; empty: the folder
    bool replaced;
    const char* errorPart;
  };
  const Case cases[] = {
      {"backup cannot be renamed into place", Op::kRename, "save.dat.bak", true,
       "cannot keep a backup of"},
      {"new file cannot be renamed into place", Op::kRename, "save.dat", false, "cannot replace"},
      {"folder cannot be flushed", Op::kSyncFolder, "", true, "cannot flush the folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path target = dir / "save.dat";
    const fs::path backup = dir / "save.dat.bak";
    ASSERT_TRUE(files::ReplaceAtomically(target, "old", &backup));
    files::faults::Inject(c.operation, *c.faultPath ? dir / c.faultPath : dir, EIO);
    std::string error;
    EXPECT_EQ(files::ReplaceAtomically(target, "new", &backup, &error), c.replaced);
    files::faults::Clear();
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    EXPECT_NE(error.find("Input/output error"), std::string::npos) << error;
    EXPECT_EQ(files::ReadAll(target), c.replaced ? "new" : "old");
    EXPECT_EQ(Leftovers(), 0);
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
    const engine::Platform platform(dir, clock, "English");
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool saved = files::ReplaceAtomically(target, std::string(5000, 'x'), &backup, &error);
    const bool reported = error.find("File too large") != std::string::npos;
    ::_exit(!saved && reported ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail with \"File too large\"";
  EXPECT_EQ(files::ReadAll(target), "old");
  EXPECT_EQ(Leftovers(), 0);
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

enum class Planted { kLink, kFolder, kFifo };
enum class At { kTemporary, kOldTemporaryName, kTarget };

// Something planted where a write goes: at the temporary name the write is about to create (as a
// racing writer would), at the one name every write once used, or at the target itself. A link
// leads to `victim`, a file nobody asked to write.
void Plant(Planted what, const fs::path& at, const fs::path& victim) {
  switch (what) {
    case Planted::kLink:
      fs::create_symlink(victim, at);
      break;
    case Planted::kFolder:
      fs::create_directory(at);
      break;
    case Planted::kFifo:
      ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
      break;
  }
}

bool StillThere(Planted what, const fs::path& at) {
  const fs::file_status status = fs::symlink_status(at);
  switch (what) {
    case Planted::kLink:
      return fs::is_symlink(status);
    case Planted::kFolder:
      return fs::is_directory(status);
    case Planted::kFifo:
      return fs::is_fifo(status);
  }
  return false;
}

// Nothing is ever written through a link at a temporary name, nor does anything planted there
// stop a write. At the target, a link is the player's in the data folder and the player's own
// outputs (the file it leads to is replaced and the link stays), and is refused in a shared
// folder; a FIFO is written into only when the player named it; a folder is never replaced.
TEST_F(FilesTest, WriteNeverGoesThroughWhatIsPlantedAtItsNames) {
  using files::Owner;
  struct Case {
    Owner owner;
    Planted what;
    At at;
    bool written;
    const char* errorPart;  // when not written
  };
  std::vector<Case> cases;
  for (const Owner owner : {Owner::kGame, Owner::kPlayer, Owner::kShared}) {
    for (const Planted what : {Planted::kLink, Planted::kFolder, Planted::kFifo}) {
      cases.push_back({owner, what, At::kTemporary, true, ""});
      cases.push_back({owner, what, At::kOldTemporaryName, true, ""});
    }
    cases.push_back({owner, Planted::kLink, At::kTarget, owner != Owner::kShared,
                     "is a link, which a shared folder may not hold"});
    cases.push_back({owner, Planted::kFolder, At::kTarget, false, "is a folder"});
    cases.push_back(
        {owner, Planted::kFifo, At::kTarget, owner == Owner::kPlayer, "is not a regular file"});
  }
  const char* owners[] = {"game", "player", "shared"};
  const char* things[] = {"link", "folder", "FIFO"};
  const char* places[] = {"the temporary name", "save.dat.tmp", "the target"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(owners[static_cast<int>(c.owner)]) + ": a " +
                 things[static_cast<int>(c.what)] + " at " + places[static_cast<int>(c.at)]);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path target = dir / "save.dat";
    const fs::path victim = dir / "victim";
    ASSERT_TRUE(files::WriteAll(victim, "victim"));
    fs::path planted = target;
    if (c.at == At::kTemporary) {
      files::faults::BeforeTemporaryCreated([&](const fs::path& temporary) {
        planted = temporary;
        Plant(c.what, temporary, victim);
      });
    } else {
      if (c.at == At::kOldTemporaryName) planted = dir / "save.dat.tmp";
      Plant(c.what, planted, victim);
    }
    if (c.at != At::kTarget) {
      ASSERT_TRUE(files::WriteAll(target, "old"));
    }
    // A reader of the FIFO, so that writing into it does not wait.
    const int reader = c.what == Planted::kFifo && c.at == At::kTarget
                           ? ::open(target.c_str(), O_RDONLY | O_NONBLOCK)
                           : -1;
    std::string error;
    EXPECT_EQ(files::Write(c.owner, target, "new", &error), c.written) << error;
    files::faults::Clear();
    EXPECT_TRUE(StillThere(c.what, planted)) << planted;
    if (c.at == At::kTemporary) {
      EXPECT_NE(planted, target) << "no temporary name was tried";
    }
    if (c.at != At::kTarget) {
      EXPECT_EQ(files::ReadAll(target), "new");
      EXPECT_EQ(files::ReadAll(victim), "victim");
    } else if (c.what == Planted::kLink) {
      EXPECT_EQ(files::ReadAll(victim), c.written ? "new" : "victim");
    } else if (reader >= 0) {
      char got[8] = {};
      EXPECT_EQ(::read(reader, got, sizeof got), c.written ? 3 : 0);
      EXPECT_EQ(std::string(got), c.written ? "new" : "");
    }
    if (reader >= 0) ::close(reader);
    if (!c.written) {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
    EXPECT_EQ(Leftovers(), c.at == At::kTarget ? 0 : 1) << "only what was planted";
  }
}

// A file of `size` bytes that says what it should be: "<letter><size>:" and then the letter.
std::string Sealed(char letter, std::size_t size) {
  return letter + std::to_string(size) + ":" + std::string(size, letter);
}

bool Whole(const std::string& text) {
  const auto colon = text.find(':');
  if (text.size() < 3 || colon == std::string::npos) return false;
  const std::size_t size = std::stoul(text.substr(1, colon - 1));
  return text.size() == colon + 1 + size &&
         text.find_first_not_of(text[0], colon + 1) == std::string::npos;
}

// Two programs replacing one file in one folder (two installs sharing a cloud folder, or the
// game run twice on one data folder): every read finds one whole file, never a mix of the two
// or one cut short, and the file never goes missing once it is there.
TEST_F(FilesTest, TwoWritersOfOneFileNeverLeaveAReaderABrokenOne) {
  using files::Owner;
  for (const Owner owner : {Owner::kGame, Owner::kPlayer, Owner::kShared}) {
    SCOPED_TRACE(static_cast<int>(owner));
    const fs::path target = dir / "varlansave";
    ASSERT_TRUE(files::Write(owner, target, Sealed('a', 10)));
    std::vector<pid_t> writers;
    for (const char letter : {'x', 'y'}) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        bool ok = true;
        for (std::size_t i = 0; i < 200; ++i)
          ok = files::Write(owner, target, Sealed(letter, 20000 + (i * 7919) % 40000)) && ok;
        ::_exit(ok ? 0 : 1);
      }
      writers.push_back(child);
    }
    int reads = 0;
    int broken = 0;
    int missing = 0;
    for (int running = 2; running > 0;) {
      const files::ReadResult read = files::Read(target, files::kDefaultMaxRead, owner);
      ++reads;
      if (read.status == files::ReadResult::Status::kMissing) ++missing;
      if (read.ok() && !Whole(read.bytes)) ++broken;
      running = 0;
      for (const pid_t writer : writers) {
        int status = 0;
        if (::waitpid(writer, &status, WNOHANG) == 0) ++running;
      }
    }
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    EXPECT_EQ(missing, 0) << "of " << reads << " reads";
    EXPECT_TRUE(Whole(files::ReadAll(target).value_or("")));
    EXPECT_EQ(Leftovers(), 0);
  }
}

// A reader takes regular files only and never waits: a FIFO at the name is refused at once, as is
// a link in a shared folder; a link elsewhere is followed.
TEST_F(FilesTest, ReadTakesRegularFilesOnlyAndNeverWaits) {
  using files::Owner;
  ASSERT_TRUE(files::WriteAll(dir / "file", "bytes"));
  fs::create_symlink(dir / "file", dir / "link");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    const char* name;
    Owner owner;
    bool read;
    const char* errorPart;
  };
  const Case cases[] = {
      {"fifo", Owner::kGame, false, "is not a regular file"},
      {"fifo", Owner::kShared, false, "is not a regular file"},
      {"link", Owner::kGame, true, ""},
      {"link", Owner::kPlayer, true, ""},
      {"link", Owner::kShared, false, "is a link"},
      {"file", Owner::kShared, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " as " + std::to_string(static_cast<int>(c.owner)));
    const files::ReadResult read = files::Read(dir / c.name, 100, c.owner);
    EXPECT_EQ(read.ok(), c.read);
    EXPECT_EQ(read.bytes, c.read ? "bytes" : "");
    EXPECT_NE(read.error.find(c.errorPart), std::string::npos) << read.error;
    if (!c.read) {
      EXPECT_EQ(read.status, files::ReadResult::Status::kFailed);
    }
  }
  EXPECT_NE(files::Read(dir / "file", 4).error.find("is too large"), std::string::npos);
}

// Files at the names every write once used are the player's, not leftovers: a write with a
// backup neither deletes nor changes them, and leaves none of its own.
TEST_F(FilesTest, AWriteDeletesNoFileButItsOwnTemporaryOnes) {
  const fs::path target = dir / "save.dat";
  const fs::path backup = dir / "save.dat.bak";
  ASSERT_TRUE(files::WriteAll(dir / "save.dat.tmp", "mine"));
  ASSERT_TRUE(files::WriteAll(dir / "save.dat.bak.tmp", "mine too"));
  for (const char* bytes : {"first", "second", "third"})
    ASSERT_TRUE(files::ReplaceAtomically(target, bytes, &backup));
  EXPECT_EQ(files::ReadAll(target), "third");
  EXPECT_EQ(files::ReadAll(backup), "second");
  EXPECT_EQ(files::ReadAll(dir / "save.dat.tmp"), "mine");
  EXPECT_EQ(files::ReadAll(dir / "save.dat.bak.tmp"), "mine too");
  EXPECT_EQ(Entries(), 4);
}

// A reader of a FIFO the player named that goes away half way (`--dump >(head -c 10)`) fails the
// write with the reason; it does not end the game with SIGPIPE.
TEST_F(FilesTest, AFifoWhoseReaderGoesAwayFailsTheWriteWithoutKillingTheGame) {
  const fs::path fifo = dir / "dump.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::thread readsALittle([reader] {
    char first[10];
    while (::read(reader, first, sizeof first) <= 0)
      std::this_thread::yield();
    ::close(reader);
  });
  std::string error;
  // More than a pipe holds, so that the write is still going when the reader leaves.
  const bool written = files::Write(files::Owner::kPlayer, fifo, std::string(4 << 20, 'x'), &error);
  readsALittle.join();
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("Broken pipe"), std::string::npos) << error;
  sigset_t pending{};
  ::sigpending(&pending);
  EXPECT_EQ(::sigismember(&pending, SIGPIPE), 0) << "a SIGPIPE is left to kill the game";
}

// A write that never finished (the game killed half way) leaves its temporary file; a later
// write of the same file removes it once it is old, and removes nothing else: not a young one
// (a write going on in another program), not another file's, not a name of another pattern.
TEST_F(FilesTest, ALaterWriteRemovesOnlyTheOldLeftoversOfItsOwnFile) {
  const fs::path target = dir / "save.dat";
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  struct Case {
    const char* name;
    bool old;
    bool removed;
  };
  const Case cases[] = {
      {"save.dat.0123456789abcdef.tmp", true, true},
      {"save.dat.fedcba9876543210.tmp", false, false},
      {"save.dat.tmp", true, false},
      {"save.dat.notes.tmp", true, false},
      {"save.dat.0123456789ABCDEF.tmp", true, false},
      {"other.dat.0123456789abcdef.tmp", true, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(files::WriteAll(dir / c.name, "left"));
    if (c.old) fs::last_write_time(dir / c.name, old);
  }
  ASSERT_TRUE(files::ReplaceAtomically(target, "new"));
  for (const Case& c : cases)
    EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
}

}  // namespace
