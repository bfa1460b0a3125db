#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/HeadlessRun.h"

namespace {

using LookScenario = castle::testing::HeadlessRun;

// At x3 every frame plays three frames of the game, so the same seed plays the same day: the
// start tap lands on the same game frame (3 s in), and 96 game seconds are 32 of the run.
TEST_F(LookScenario, AtTripleSpeedADayTakesAThirdOfTheTimeAndPlaysTheSame) {
  options.seed = 21;
  ASSERT_EQ(Play(96, "3 click Canvas/StartPanel\n3.5 toggle Canvas/AutoAttack on\n"), 0)
      << err.str();
  const json normal = Dump("end.json");

  std::filesystem::remove_all(*options.dataDir);
  std::filesystem::create_directories(*options.dataDir);
  std::ofstream(*options.dataDir / "settings.json") << R"({"gameSpeed": 3})";
  ASSERT_EQ(Play(32, "1 click Canvas/StartPanel\n1.1666666 toggle Canvas/AutoAttack on\n"), 0)
      << err.str();
  json fast = Dump("end.json");

  EXPECT_EQ(fast["live"]["run"]["speed"], 3);
  EXPECT_DOUBLE_EQ(fast["live"]["run"]["seconds"].get<double>(), 32.0);
  EXPECT_NEAR(fast["live"]["run"]["gameSeconds"].get<double>(),
              normal["live"]["run"]["gameSeconds"].get<double>(), 1e-9);
  EXPECT_EQ(normal["live"]["game"]["Day"], 2) << "day 1 was won at x1";
  fast["live"].erase("run");
  json slow = normal["live"];
  slow.erase("run");
  EXPECT_EQ(fast["live"], slow);
  EXPECT_EQ(fast["record"], normal["record"]);
  EXPECT_FALSE(fast["record"].contains("gameSpeed")) << "the speed is no part of the save";
}

TEST_F(LookScenario, TheSpeedButtonGoesRoundAndIsKeptAcrossRuns) {
  ASSERT_EQ(Play(2, "1.6 click Canvas/SpeedButton\n1.7 click Canvas/SpeedButton\n"), 0)
      << err.str();
  EXPECT_EQ(Dump("end.json")["live"]["run"]["speed"], 3);
  ASSERT_EQ(Play(2, ""), 0) << err.str();
  EXPECT_EQ(Dump("end.json")["live"]["run"]["speed"], 3) << "read back at the next start";
  ASSERT_EQ(Play(2, "1.6 click Canvas/SpeedButton\n"), 0) << err.str();
  EXPECT_EQ(Dump("end.json")["live"]["run"]["speed"], 1);

  // A broken settings file plays at normal speed.
  std::ofstream(*options.dataDir / "settings.json") << R"({"gameSpeed": 7})";
  ASSERT_EQ(Play(2, ""), 0) << err.str();
  EXPECT_EQ(Dump("end.json")["live"]["run"]["speed"], 1);
}

}  // namespace
