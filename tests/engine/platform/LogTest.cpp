/*
 * Writes valid and broken UTF-8 to a log and checks that the lines in memory and the bytes in the
 * file hold the same repaired text.
 */
#include <gtest/gtest.h>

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
  // Each byte that belongs to no valid character becomes one U+FFFD: the cut-off pair E3 81 gives
  // two, the surrogate ED A0 80 three. Valid text passes unchanged.
  const Case cases[] = {
      {"last read: '\xED'", "last read: '\uFFFD'"},  // the first byte of a Korean syllable
      {"cut \xE3\x81", "cut \uFFFD\uFFFD"},
      {"a\x80z", "a\uFFFDz"},
      {"overlong \xC0\xAF", "overlong \uFFFD\uFFFD"},
      {"surrogate \xED\xA0\x80", "surrogate \uFFFD\uFFFD\uFFFD"},
      {"past the last \xF4\x90\x80\x80", "past the last \uFFFD\uFFFD\uFFFD\uFFFD"},
      {"한국어 日本語 ¡Hola! 😀", "한국어 日本語 ¡Hola! 😀"},
  };
  std::string expectedFile;
  {
    // The inner block destroys the log before the file is read back, so nothing can still be
    // waiting in its buffer.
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
