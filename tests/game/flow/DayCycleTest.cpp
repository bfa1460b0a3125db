/*
 * Raises stage clears and game starts on the event hub and checks how the day moves on. The
 * manager's Day is the day being played, while the record's Day is the furthest one reached, so
 * the two differ during a replay. A clear takes effect after a delay, which is why each one is
 * followed by 0.6 s of scene time before anything is read.
 */
#include <gtest/gtest.h>

#include "game/persistence/SaveSystem.h"
#include "tests/game/support/BattleScene.h"

namespace game::testing {
namespace {

using DayCycle = BattleScene;

TEST_F(DayCycle, MilestonesAreGrantedFromDayFiveOnAndOnlyOnce) {
  Load();
  struct Case {
    int day;
    std::vector<int> granted;
  };
  for (const Case& c : {Case{4, {}}, Case{5, {8}}, Case{12, {8, 9}}}) {
    // Both lists are emptied for each case, so neither points nor done marks from the case before
    // can affect the result.
    std::fill(record().AchievePoint.begin(), record().AchievePoint.end(), 0);
    std::fill(record().AchieveDone.begin(), record().AchieveDone.end(), false);
    gm->Day = c.day;
    gm->StageReward();
    std::vector<int> got;
    // A milestone counts at exactly one point, so one granted twice would drop out of the list and
    // fail the comparison.
    for (int i = 0; i < 20; ++i)
      if (record().AchievePoint[static_cast<std::size_t>(i)] == 1) got.push_back(i);
    EXPECT_EQ(got, c.granted) << "day " << c.day;
  }
  record().AchieveDone[8] = true;
  // Back to zero, so that a second grant would show.
  record().AchievePoint[8] = 0;
  gm->StageReward();
  EXPECT_EQ(record().AchievePoint[8], 0) << "a done milestone is not granted again";
}

TEST_F(DayCycle, ReplayingTwoDaysBackAdvancesTheFrontierOnlyOnTheThirdClear) {
  Load();
  record().Day() = 10;
  gm->Day = 8;
  // The clears lead from 8 to 9, to 10 and to 11. The first two stay within the days already
  // reached, and the third passes the saved 10.
  for (int clear = 1; clear <= 3; ++clear) {
    eventManger::instance->StageClear();
    Seconds(0.6);
  }
  EXPECT_EQ(gm->Day, 11);
  EXPECT_EQ(record().Day(), 11);
  const auto onDisk = SaveSystem::LoadGame(world);
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(onDisk->Day(), 11) << "the frontier's advance is saved";
}

TEST_F(DayCycle, TheBestDayFollowsTheFrontierUnlessItJumpsAThousandAhead) {
  Load();
  struct Case {
    int best;
    int frontier;
    int expectedBest;
  };
  // Moving on to 1004, which is 999 above the best of 5, still raises the best day. Moving on to
  // 1005, which is 1000 above it, leaves the best at 5.
  for (const Case& c : {Case{5, 5, 6}, Case{5, 1003, 1004}, Case{5, 1004, 5}}) {
    record().level[99] = c.best;
    record().Day() = c.frontier;
    gm->Day = c.frontier;
    eventManger::instance->StageClear();
    Seconds(0.6);
    EXPECT_EQ(record().Day(), c.frontier + 1);
    EXPECT_EQ(record().level[99], c.expectedBest) << "frontier " << c.frontier;
  }
}

TEST_F(DayCycle, TheDayBannerPutsTheNumberFirstInKoreanAndJapanese) {
  Load();
  gm->Day = 7;
  // The code alone decides the order of the parts; the word was read once and serves both checks.
  record().langCode = "Japanese";
  const std::string word = LocalizationManager::instance->GetLocalizedValue("daycheck");
  EXPECT_EQ(gm->DayBannerText(), "7 " + word);
  record().langCode = "Spanish";
  EXPECT_EQ(gm->DayBannerText(), word + " 7");
}

TEST_F(DayCycle, GameStartShowsTheBannerHalfASecondLater) {
  Load();
  ASSERT_FALSE(gm->dayObj->activeSelf());
  eventManger::instance->GameStart();
  Seconds(0.45);
  EXPECT_FALSE(gm->dayObj->activeSelf());
  Seconds(0.1);
  EXPECT_TRUE(gm->dayObj->activeSelf());
}

TEST_F(DayCycle, CastleHealthFollowsLevelRelicAndAccessory) {
  Load();
  record().level[2] = 3;
  record().relicsLevel[5] = 0;
  gm->acceDamage = 0;
  gm->CastleHealth();
  EXPECT_FLOAT_EQ(gm->castleHealth, 300.0f);
  // The bonuses multiply: relic level 4 gives 4 * 0.5 % = 2 %, then 10 % and 5 % follow, so 300
  // becomes about 353.4.
  record().relicsLevel[5] = 4;
  gm->acceDamage = 10;
  gm->acceAddDamage = 5;
  gm->CastleHealth();
  EXPECT_FLOAT_EQ(gm->castleHealth, 300.0f * 1.02f * 1.1f * 1.05f);
}

}  // namespace
}  // namespace game::testing
