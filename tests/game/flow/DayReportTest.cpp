/*
 * Checks the sums of the day report and the file format of the running totals, without a scene.
 * Hit books a blow under its source, and the shares for the panel are worked out from those
 * amounts. PlayStats goes out through ToBytes and comes back through FromBytes, which returns
 * nothing and fills in a reason when it refuses the bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>

#include "engine/platform/Files.h"
#include "game/flow/DayReport.h"
#include "game/flow/PlayStats.h"
#include "game/presentation/dayReportPanel.h"

namespace game {
namespace {

TEST(DayReport, AHitCountsTheHealthItTookAndAKillingBlowAllThatWasLeft) {
  struct Case {
    const char* what;
    float before, after;
    double taken;
    int kills;
  };
  // Health below 1 counts as dead. A blow from 10 to 0.5 therefore kills and takes all 10, and a
  // later blow at 0.5 takes nothing and adds no second kill.
  const Case cases[] = {
      {"an ordinary hit", 100.0f, 60.0f, 40.0, 0},
      {"overkill is not counted", 30.0f, -70.0f, 30.0, 1},
      {"a blow that leaves less than 1 kills and takes it all", 10.0f, 0.5f, 10.0, 1},
      {"a hit on a monster already dead takes nothing", 0.5f, -9.5f, 0.0, 0},
      {"a hit that heals takes nothing", 50.0f, 50.0f, 0.0, 0},
  };
  for (const Case& c : cases) {
    // A new report for each case keeps earlier blows out of the totals.
    DayReport report;
    EXPECT_DOUBLE_EQ(report.Hit({damageSource::archerArrow}, c.before, c.after), c.taken) << c.what;
    EXPECT_DOUBLE_EQ(report.damage[static_cast<std::size_t>(damageSource::archerArrow)], c.taken)
        << c.what;
    EXPECT_EQ(report.TotalKills(), c.kills) << c.what;
  }
}

TEST(DayReport, StatusTicksArePartOfTheirSourcesDamage) {
  DayReport report;
  report.Hit({damageSource::soldierShot}, 100.0f, 90.0f);
  // The second member marks a status tick. Its 5 enters both damage and statusDamage, so the
  // shot's damage is 10 + 5 = 15 and the total must not add the 5 again.
  report.Hit({damageSource::soldierShot, true}, 90.0f, 85.0f);
  report.Hit({damageSource::knightSword}, 85.0f, 0.0f);
  const auto shot = static_cast<std::size_t>(damageSource::soldierShot);
  EXPECT_DOUBLE_EQ(report.damage[shot], 15.0);
  EXPECT_DOUBLE_EQ(report.statusDamage[shot], 5.0);
  EXPECT_DOUBLE_EQ(report.TotalDamage(), 100.0);
  EXPECT_EQ(report.kills[static_cast<std::size_t>(damageSource::knightSword)], 1);
  EXPECT_DOUBLE_EQ(report.Share(damageSource::knightSword), 0.85);
}

TEST(DayReport, ShownSharesAddUpToAHundred) {
  // Three equal shares of 33.33 % would round to 33 each and show 99, so one of them has to take
  // the missing point.
  DayReport thirds;
  for (const damageSource s :
       {damageSource::knightSword, damageSource::archerArrow, damageSource::petSky})
    thirds.damage[static_cast<std::size_t>(s)] = 1.0;
  DayReport uneven;
  uneven.damage = {985.0, 6.0, 5.0, 4.0, 0.0, 0.0, 0.0, 0.0};  // 98.5, 0.6, 0.5 and 0.4 %
  for (const DayReport* report : {&thirds, &uneven}) {
    const auto shares = dayReportPanel::RoundedShares(*report);
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), 100);
  }
  // Rounding each share by itself would give 99 + 1 + 1 + 0 = 101. Cut down to whole numbers they
  // make 98, and the two points left go to the largest fractions: first 0.6, then one of the two
  // 0.5, which is the first source's.
  const auto shares = dayReportPanel::RoundedShares(uneven);
  EXPECT_EQ(shares[0], 99);
  EXPECT_EQ(shares[1], 1);
  EXPECT_EQ(shares[2], 0) << "a tie goes to the source listed first";
  // With a total of 0 there is nothing to divide by, and no points may be handed out to reach a
  // hundred.
  const auto none = dayReportPanel::RoundedShares(DayReport{});
  EXPECT_EQ(std::accumulate(none.begin(), none.end(), 0), 0) << "a day without damage shows 0 %";
}

TEST(PlayStats, TotalsComeBackFromTheirFile) {
  PlayStats stats;
  stats.damage[static_cast<std::size_t>(damageSource::petSky)] = 1234.5;
  stats.summons = 12;
  stats.daysCleared = 3;
  stats.killsByKind[4] = 77;
  stats.playSeconds = 3600.25;
  std::string problem;
  const auto back = PlayStats::FromBytes(stats.ToBytes(), problem);
  // Has to stop the test here, because the lines below read through the optional.
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(back->damage, stats.damage);
  EXPECT_EQ(back->summons, 12);
  EXPECT_EQ(back->daysCleared, 3);
  EXPECT_EQ(back->killsByKind, stats.killsByKind);
  EXPECT_DOUBLE_EQ(back->playSeconds, 3600.25);
}

TEST(PlayStats, ABrokenFileIsRefusedWithItsReason) {
  struct Case {
    const char* bytes;
    const char* problem;
  };
  // The messages name the member at fault, nested ones by their path. 1e300 is valid JSON but fits
  // no integer type, so it must be refused before it is converted to a count.
  const Case cases[] = {
      {"", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"damage": 5})", "\"damage\" is not an object"},
      {R"({"damage": {"knightSword": -1}})", "\"damage.knightSword\" is not an amount"},
      {R"({"summons": "many"})", "\"summons\" is not a count"},
      {R"({"daysCleared": 1e300})", "\"daysCleared\" is not a count"},
      {R"({"killsByKind": [1, 2]})", "\"killsByKind\" is not a list of 100 counts"},
      {R"({"playSeconds": null})", "\"playSeconds\" is not an amount"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that the reason of one case cannot pass for that of the next.
    std::string problem;
    EXPECT_FALSE(PlayStats::FromBytes(c.bytes, problem)) << c.bytes;
    EXPECT_EQ(problem, c.problem) << c.bytes;
  }
  std::string problem;
  const auto partial = PlayStats::FromBytes(R"({"summons": 4, "later": true})", problem);
  ASSERT_TRUE(partial) << "members it does not know, or leaves out, do no harm";
  EXPECT_EQ(partial->summons, 4);
  // The list keeps its full length even when the file leaves it out, so indexing by kind stays
  // valid.
  EXPECT_EQ(partial->killsByKind.size(), PlayStats::kKinds);
}

// The totals' file lies in a folder the player can write: no bytes at all crash its reader.
TEST(PlayStats, TheReaderSurvivesEveryJsonTestSuiteCase) {
  const std::filesystem::path folder =
      std::filesystem::path(CASTLE_SHARED_TESTDATA) / "JSONTestSuite" / "test_parsing";
  // The suite is shared test data that may not be installed, which is no failure of the reader.
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no " << folder;
  int cases = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const auto text = engine::files::ReadAll(entry.path());
    ASSERT_TRUE(text) << name;
    std::string problem;
    const auto stats = PlayStats::FromBytes(*text, problem);
    // In this suite the prefix n_ marks texts that a JSON parser must reject. The other files may
    // be refused too, for instance when the root is not an object, but then a reason has to be
    // given.
    if (name.starts_with("n_")) {
      EXPECT_FALSE(stats) << name;
    }
    if (!stats) {
      EXPECT_FALSE(problem.empty()) << name;
    }
    ++cases;
  }
  // Without this an empty folder would pass with nothing tested.
  EXPECT_GT(cases, 0);
}

}  // namespace
}  // namespace game
