/*
 * Pins down how numbers and dates are written and read in each language, how times and spans add
 * up, how a locale becomes a language name and where the default data folder is made. The
 * round-trip tests feed the formatter's text to the parser under the same language name. The
 * folder test changes the process environment for a single call and then restores it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Culture.h"
#include "engine/platform/Language.h"
#include "engine/platform/Platform.h"

namespace {

TEST(Culture, NumberFormatsFollowTheLanguage) {
  struct Case {
    double value;
    const char* format;
    const char* culture;
    const char* expected;
  };
  // N groups the thousands and F does not; the digit gives the decimals, so 1234.5678 as N3 is
  // 1.234,568 in Spanish. A value that rounds to zero loses its minus sign. 1234.25 is exact in
  // binary, so F1 meets a true tie and keeps the even digit, 1234.2.
  const Case cases[] = {
      {1234567.0, "N0", "English", "1,234,567"},
      {1234567.0, "N0", "Korean", "1,234,567"},
      {1234567.0, "N0", "Spanish", "1.234.567"},
      {1234.5678, "N3", "English", "1,234.568"},
      {1234.5678, "N3", "Spanish", "1.234,568"},
      {999.0, "N0", "Japanese", "999"},
      {0.4, "N0", "English", "0"},
      {-0.4, "N0", "English", "0"},
      {-1500.0, "N0", "ChineseSimplified", "-1,500"},
      {12.34, "F1", "Spanish", "12,3"},
      {1234.0, "F0", "English", "1234"},
      {1234.25, "F1", "French", "1234.2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::FormatNumber(c.value, c.format, c.culture), c.expected)
        << c.value << " " << c.format << " " << c.culture;
  }
}

TEST(Culture, GoldWrittenWithThreeDecimalsReadsBackInEveryLanguage) {
  for (const char* culture : {"Korean", "Japanese", "Spanish", "ChineseSimplified", "English"}) {
    // 0.125 is exact in binary and fits three decimals, so nothing is lost in writing. Reading
    // back has to drop the group separators, which in Spanish are points: 1.234.567,125.
    const std::string text = engine::FormatNumber(1234567.125, "N3", culture);
    const auto back = engine::ParseNumber(text, culture);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_DOUBLE_EQ(*back, 1234567.125) << culture;
  }
  EXPECT_FALSE(engine::ParseNumber("12x", "English").has_value());
  EXPECT_FALSE(engine::ParseNumber("", "English").has_value());
}

TEST(Culture, DateTimeTextsRoundTripInEveryLanguage) {
  // Just after midnight and just after noon are where a 12-hour clock is easily wrong: hour 0 is
  // written 12 AM in English but 0 in Spanish, and hour 12 stays 12.
  const auto t = engine::LocalDateTime::FromFields(2026, 12, 23, 0, 5, 9).value();
  const auto noon = engine::LocalDateTime::FromFields(2026, 2, 28, 12, 30, 0).value();
  EXPECT_EQ(engine::FormatDateTime(t, "English"), "12/23/2026 12:05:09 AM");
  EXPECT_EQ(engine::FormatDateTime(noon, "Korean"), "2026-02-28 오후 12:30:00");
  EXPECT_EQ(engine::FormatDateTime(t, "Spanish"), "23/12/2026 0:05:09");
  for (const char* culture :
       {"Korean", "Japanese", "Spanish", "ChineseSimplified", "English", "French"}) {
    for (const auto& when : {t, noon}) {
      const auto back = engine::ParseDateTime(engine::FormatDateTime(when, culture), culture);
      ASSERT_TRUE(back.has_value()) << culture;
      EXPECT_EQ(*back, when) << culture;
    }
  }
  // The year-first form is read even under a language that writes the day first.
  EXPECT_EQ(engine::ParseDateTime("2026-12-23 00:05:09", "Spanish"), t);
  EXPECT_FALSE(engine::ParseDateTime("null", "English").has_value());
  // 30 February is refused, not rolled over into March.
  EXPECT_FALSE(engine::ParseDateTime("2/30/2026 1:00:00 AM", "English").has_value());
}

TEST(Culture, SpansCountDaysAndSecondsAcrossMonthsAndLeapYears) {
  const auto a = engine::LocalDateTime::FromFields(2028, 2, 28, 9, 0, 0).value();
  // 49.5 hours after 28 February 9:00 passes through the 29th and ends on 1 March at 10:30.
  const auto b = a.AddHours(24 * 2 + 1.5);
  EXPECT_EQ(b.Month(), 3);
  EXPECT_EQ(b.Day(), 1) << "2028 is a leap year";
  EXPECT_EQ(b.Hour(), 10);
  EXPECT_EQ((b - a).Days(), 2);
  EXPECT_DOUBLE_EQ((b - a).TotalSeconds(), 2 * 86400 + 5400);
  // The span is -2.0625 days, and whole days are cut toward zero, not down to -3.
  EXPECT_EQ((a - b).Days(), -2);
  EXPECT_EQ(b.Date(), engine::LocalDateTime::FromFields(2028, 3, 1).value());
}

TEST(Culture, ManualClockAddsUpShortFrames) {
  engine::ManualClock clock(engine::LocalDateTime::FromFields(2026, 1, 1).value());
  // A sixtieth of a second is no whole number of milliseconds, so the clock must carry the
  // remainder: cut to 16 ms a frame, 600 frames would reach only 9.6 seconds.
  for (int i = 0; i < 600; ++i)
    clock.Advance(1.0 / 60.0);
  EXPECT_EQ(clock.Now().Second(), 10);
  clock.Advance(3600.0 * 24);
  EXPECT_EQ(clock.Today(), engine::LocalDateTime::FromFields(2026, 1, 2).value());
}

TEST(Language, LocalesMapToTheGamesLanguageNames) {
  struct Case {
    const char* locale;
    const char* name;
  };
  // The script decides before the region: zh-Hans-TW is simplified although zh_TW is traditional.
  // Both separators are taken, and the encoding after the point is ignored.
  const Case cases[] = {
      {"ko_KR.UTF-8", "Korean"},
      {"ja_JP", "Japanese"},
      {"es-MX", "Spanish"},
      {"zh_CN", "ChineseSimplified"},
      {"zh-Hans-TW", "ChineseSimplified"},
      {"zh_TW", "ChineseTraditional"},
      {"en_US", "English"},
      {"fr_FR", "French"},
      {"pt_BR", "Portuguese"},
      {"xx", "Unknown"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::LanguageNameFromLocale(c.locale), c.name) << c.locale;
}

// The data folder is named after the program that asks for it, in the desktop's data home.
TEST(Platform, TheDefaultDataFolderIsNamedAfterTheProgram) {
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("platform-test-" + std::to_string(::getpid()));
  const char* before = std::getenv("XDG_DATA_HOME");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  const std::filesystem::path folder = engine::Platform::DefaultDataDirectory("some-program");
  // Restored before the checks; a variable that was not set is removed again, not left empty.
  if (before) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(folder.string().rfind(home.string(), 0), 0u) << folder;
  // The program's name is the second to last part of the path, as the folder itself lies one level
  // deeper.
  EXPECT_EQ(folder.parent_path().filename(), "some-program") << folder;
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  std::filesystem::remove_all(home);
}

}  // namespace
