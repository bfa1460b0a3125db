/*
 * Pins the arithmetic of the daily reward: the anchor a claim leaves behind, the whole days
 * counted from it, and the slot labels and rewards. Each current time is passed in through At, so
 * results do not hang on the machine's clock. ElapsedDays takes the save by reference and may
 * rewrite timeStr[0], so a second call also tests what the first one left.
 */
#include "game/economy/DailyCalendar.h"

#include <gtest/gtest.h>

#include "game/common/DateText.h"
#include "game/persistence/SaveData.h"

namespace game {
namespace {

engine::LocalDateTime At(int day, int hour, int minute = 0) {
  return engine::LocalDateTime::FromFields(2026, 12, day, hour, minute, 0).value();
}

TEST(DailyCalendar, AClaimAnchorsTheNextSlotAtNineTheFollowingMorning) {
  struct Case {
    const char* what;
    std::string previous;
    engine::LocalDateTime claim;
    engine::LocalDateTime anchor;
  };
  // The expected anchors fit nine o'clock on the later of two days, the claim's day and the day
  // after the previous anchor: 21 + 1 = 22 loses to a claim on the 23rd, while 22 + 1 = 23 beats a
  // clock set back to the 19th.
  const Case cases[] = {
      {"first claim late at night", "null", At(23, 23, 30), At(23, 9)},
      {"claim before nine", "2026-12-21 09:00:00", At(23, 8), At(23, 9)},
      {"clock set back while open", "2026-12-22 09:00:00", At(19, 12), At(23, 9)},
      {"an older English anchor", "12/22/2026 9:00:00 AM", At(23, 10), At(23, 9)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DailyCalendar::NextAnchor(c.previous, c.claim), c.anchor) << c.what;
}

TEST(DailyCalendar, WholeDaysSinceTheAnchorDecideANewDay) {
  SaveData data;
  data.timeStr = {DateText::Write(At(23, 9))};
  EXPECT_EQ(DailyCalendar::ElapsedDays(data, At(24, 8, 59)), 0);  // 23:30 + 9.5 h is not yet
  EXPECT_EQ(DailyCalendar::ElapsedDays(data, At(24, 9)), 1);
  // With no claim yet the answer is nullopt, which a caller can tell from 0, a claim still within
  // its day.
  data.timeStr = {"null"};
  EXPECT_EQ(DailyCalendar::ElapsedDays(data, At(24, 9)), std::nullopt);
}

TEST(DailyCalendar, ALanguageSwitchNeitherOpensASlotEarlyNorLocksItForLong) {
  // A claim in English, then the game in Spanish: the stable form reads the same.
  SaveData data;
  data.timeStr = {DateText::Write(DailyCalendar::NextAnchor("null", At(5, 20)))};
  data.langCode = "Spanish";
  EXPECT_EQ(DailyCalendar::ElapsedDays(data, At(6, 8)), 0);
  EXPECT_EQ(DailyCalendar::ElapsedDays(data, At(6, 9)), 1);
  // An anchor that no longer reads counts as a claim today at nine, and is written so.
  data.timeStr = {"31/31/2026 99:00"};
  EXPECT_EQ(DailyCalendar::ElapsedDays(data, At(6, 15)), 0);
  EXPECT_EQ(data.timeStr[0], "2026-12-06 09:00:00");
  EXPECT_EQ(DailyCalendar::ElapsedDays(data, At(7, 9)), 1);
}

TEST(DailyCalendar, AnAnchorBeyondThisMorningCountsAsAClaimThisMorning) {
  struct Case {
    const char* what;
    std::string anchor;
    engine::LocalDateTime now;
    std::string kept;
  };
  // An anchor later than nine on the current date is pulled back to that hour. The last row
  // already stands there, so it stays, and at eight the count is 0, not negative.
  const Case cases[] = {
      {"written under a clock years ahead", "2031-06-01 09:00:00", At(23, 15),
       "2026-12-23 09:00:00"},
      {"the clock set back a day", "2026-12-23 09:00:00", At(22, 10), "2026-12-22 09:00:00"},
      {"this morning, before nine", "2026-12-23 09:00:00", At(23, 8), "2026-12-23 09:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData data;
    data.timeStr = {c.anchor};
    EXPECT_EQ(DailyCalendar::ElapsedDays(data, c.now), 0) << "nothing paid for it";
    EXPECT_EQ(data.timeStr[0], c.kept);
    // 24 + 9 hours from midnight is nine the next morning, one full day after the anchor kept by
    // the first call.
    EXPECT_EQ(DailyCalendar::ElapsedDays(data, c.now.Date().AddHours(24 + 9)), 1)
        << "the next slot opens the next morning";
  }
}

TEST(DailyCalendar, SlotLabelsAndRewards) {
  // A label with {0} takes the number there; without it, the language decides the side.
  EXPECT_EQ(DailyCalendar::Label("日目", 3, "Japanese"), "3 日目");
  EXPECT_EQ(DailyCalendar::Label("Día", 3, "Spanish"), "Día 3");
  EXPECT_EQ(DailyCalendar::Label("第 {0} 天", 3, "ChineseSimplified"), "第 3 天");
  EXPECT_EQ(DailyCalendar::RewardOf(1).jewels, 2000);
  EXPECT_EQ(DailyCalendar::RewardOf(9).runes, 1000);
  EXPECT_EQ(DailyCalendar::RewardOf(10).jewels, 10000);
  EXPECT_EQ(DailyCalendar::RewardOf(11).jewels + DailyCalendar::RewardOf(0).runes, 0);
}

}  // namespace
}  // namespace game
