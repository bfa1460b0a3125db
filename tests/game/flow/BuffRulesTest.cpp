/*
 * Checks three small rules of the game flow as plain function calls, without a scene: the time
 * label, the stored date text and the rune day bonus.
 */
#include <gtest/gtest.h>

#include "engine/platform/Culture.h"
#include "game/common/DateText.h"
#include "game/flow/gameManger.h"
#include "game/flow/skilltimer.h"

namespace game {
namespace {

TEST(BoxLabel, ShowsWholeMinutesAndSecondsTruncated) {
  // Minutes run on past an hour, so 7200 s reads 120:00, and a negative time shows as zero.
  const struct {
    double seconds;
    const char* label;
  } cases[] = {
      {65.4, "01:05"}, {59.9, "00:59"}, {0.0, "00:00"}, {7200.0, "120:00"}, {-3.0, "00:00"}};
  for (const auto& c : cases)
    EXPECT_EQ(skilltimer::BoxLabel(c.seconds), c.label) << c.seconds;
}

TEST(DateText, WritesOneFormAndReadsEveryLanguagesOwnForm) {
  const auto moment = engine::LocalDateTime::FromFields(2026, 3, 4, 15, 6, 7).value();
  EXPECT_EQ(DateText::Write(moment), "2026-03-04 15:06:07");
  // Read is not told the culture, so it has to recognise each form from the text alone.
  for (const char* culture : {"Korean", "Japanese", "Spanish", "ChineseSimplified", "English"}) {
    SCOPED_TRACE(culture);
    const std::string older = engine::FormatDateTime(moment, culture);
    EXPECT_EQ(DateText::Read(older), moment) << older;
  }
  EXPECT_EQ(DateText::Read(DateText::Write(moment)), moment);
}

TEST(DateText, NamesNoMomentForNullOrDamagedText) {
  for (const char* text : {"null", "", "soon", "2026-13-40 10:00:00", "12/23/2026"})
    EXPECT_FALSE(DateText::Read(text).has_value()) << text;
}

TEST(RuneDayBonus, IsTheDayTimesAFiftiethRoundedUpInSinglePrecision) {
  // The values fit a twentieth of the day rounded up: 1.85 gives 2 on day 37, while day 20 is
  // exactly 1 and must not spill over to 2.
  EXPECT_EQ(gameManger::RuneDayBonus(37), 2);
  EXPECT_EQ(gameManger::RuneDayBonus(20), 1);
  EXPECT_EQ(gameManger::RuneDayBonus(1), 1);
}

}  // namespace
}  // namespace game
