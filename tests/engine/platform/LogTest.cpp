/*
 * Checks a log's text in memory and in its file. Each test compares Lines() right after a write,
 * but reads the file only after the Log's scope has ended. The files live in the temporary
 * directory, under names carrying the random seed or the process id.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Log.h"

namespace {

TEST(Log, EveryLineIsWellFormedUtf8InMemoryAndInTheFile) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("castle-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
  std::filesystem::remove(file);
  struct Case {
    const char* written;
    const char* kept;
  };
  // One U+FFFD stands for each byte outside a valid sequence, not for each broken sequence: the
  // cut \xE3\x81 gives two and \xF4\x90\x80\x80 gives four. The last case is valid and must come
  // through unchanged.
  const Case cases[] = {
      {"last read: '\xED'", "last read: '\uFFFD'"},  // the first byte of a Korean syllable
      {"cut \xE3\x81", "cut \uFFFD\uFFFD"},
      {"a\x80z", "a\uFFFDz"},
      {"overlong \xC0\xAF", "overlong \uFFFD\uFFFD"},
      {"surrogate \xED\xA0\x80", "surrogate \uFFFD\uFFFD\uFFFD"},
      {"past the last \xF4\x90\x80\x80", "past the last \uFFFD\uFFFD\uFFFD\uFFFD"},
      {"한국어 日本語 ¡Hola! 😀", "한국어 日本語 ¡Hola! 😀"},
  };
  // Gathers every kept line in order, so the comparison at the end also catches a line lost,
  // repeated or misplaced.
  std::string expectedFile;
  {
    engine::Log log;
    log.SetEchoToStderr(false);
    ASSERT_TRUE(log.OpenFile(file));
    for (const Case& c : cases) {
      log.Write(c.written);
      EXPECT_EQ(log.Lines().back(), c.kept) << c.written;
      expectedFile += std::string(c.kept) + "\n";
    }
  }
  std::ostringstream read;
  read << std::ifstream(file, std::ios::binary).rdbuf();
  EXPECT_EQ(read.str(), expectedFile);
  std::filesystem::remove(file);
}

}  // namespace

namespace {

// A FIFO at the log's name would hold the start until something reads it: the log goes to
// standard error and memory only. A file the log is a link to is appended to.
TEST(Log, AFifoAtTheLogsNameIsNotOpenedAndALinkIsFollowed) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("castle-log-fifo-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
  // The target does not exist yet, so opening the log has to create real.txt through the link.
  std::filesystem::create_symlink(dir / "real.txt", dir / "link.txt");
  {
    engine::Log log;
    log.SetEchoToStderr(false);
    // The refusal must leave the Log usable: the same object opens the link below, and real.txt
    // must then hold only the line written after that.
    EXPECT_FALSE(log.OpenFile(dir / "fifo.txt"));
    log.Write("kept in memory");
    EXPECT_EQ(log.Lines().back(), "kept in memory");
    EXPECT_TRUE(log.OpenFile(dir / "link.txt"));
    log.Write("through the link");
  }
  std::ostringstream read;
  read << std::ifstream(dir / "real.txt").rdbuf();
  EXPECT_EQ(read.str(), "through the link\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
  std::filesystem::remove_all(dir);
}

}  // namespace
