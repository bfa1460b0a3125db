/*
 * Follows day 1 to its two possible ends by playing the game headless and reading the dumps. A
 * castle of level 1 falls, which must end the game once and leave the record on day 1. A castle of
 * level 100 holds, which must move the day on in the running game, in the save on disk and in the
 * strength of the next monsters. Dumps taken during a run catch the passing states, and end.json
 * shows where it came to rest.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "game/persistence/SaveSystem.h"
#include "tests/app/HeadlessRun.h"

namespace {

using nlohmann::json;

using DayLoopScenario = castle::testing::HeadlessRun;

TEST_F(DayLoopScenario, AWeakCastleFallsOnDayOneAndTheSurvivorsWalkThrough) {
  // A castle and an archer of level 1, and the knight without auto attack.
  UseStartRecord([](json& record) {
    record["level"][1] = 1;
    record["level"][2] = 1;
  });
  ASSERT_EQ(Play(100,
                 "0.5 click Canvas/StartPanel\n"
                 "20 dump " +
                     At("midday.json") + "\n"),
            castle::kExitOk)
      << err.str();
  const json midday = Dump("midday.json");
  EXPECT_TRUE(midday["live"]["game"]["gameStart"]);
  EXPECT_FALSE(midday["live"]["spawner"]["monsters"].empty()) << "monsters are on the way";

  const json end = Dump("end.json");
  const auto& log = end["log"];
  // The log is searched for whole lines, and exactly one match shows that the fall was handled
  // once, although monsters were still on the field afterwards.
  EXPECT_EQ(std::count(log.begin(), log.end(), "game over"), 1) << log.dump();
  EXPECT_TRUE(end["live"]["castle"]["gameOver"]);
  EXPECT_FALSE(end["live"]["game"]["gameStart"]);
  EXPECT_TRUE(end["live"]["game"]["coinGameOver"]);
  EXPECT_TRUE(end["live"]["spawner"]["monsters"].empty())
      << "the survivors walked through the open gate and are gone";
  EXPECT_EQ(end["record"]["_day"], 1);
}

TEST_F(DayLoopScenario, AStrongCastleClearsDayOneAndDayTwoStartsStronger) {
  UseStartRecord([](json& record) { record["level"][2] = 100; });
  // The times bracket the change of day: at 90.5 s it is still day 1, at 92 s day 2 is set but not
  // started, and by 97 s its first monsters are out. A change to the length of a day has to move
  // all three.
  ASSERT_EQ(Play(97,
                 "0.5 click Canvas/StartPanel\n"
                 "90.5 dump " +
                     At("before.json") +
                     "\n"
                     "92 dump " +
                     At("advanced.json") + "\n"),
            castle::kExitOk)
      << err.str();
  const json before = Dump("before.json");
  EXPECT_EQ(before["live"]["game"]["Day"], 1);
  EXPECT_FALSE(before["live"]["castle"]["gameOver"]);

  const json advanced = Dump("advanced.json");
  EXPECT_EQ(advanced["live"]["game"]["Day"], 2);
  EXPECT_EQ(advanced["live"]["game"]["savedDay"], 2);
  EXPECT_FALSE(advanced["live"]["game"]["gameStart"]) << "the next day waits 1.5 s";
  EXPECT_TRUE(advanced["live"]["spawner"]["monsters"].empty()) << "the day's monsters died";

  engine::Log log;
  log.SetEchoToStderr(false);
  const auto onDisk = game::SaveSystem::LoadGame(dir / "data" / "currentinfo.dat", log);
  // An assertion that stops the test, since the next line reads through the optional.
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(onDisk->Day(), 2) << "the file on disk says day 2";

  const json end = Dump("end.json");
  EXPECT_TRUE(end["live"]["game"]["gameStart"]);
  const auto& monsters = end["live"]["spawner"]["monsters"];
  ASSERT_FALSE(monsters.empty()) << "day 2 has begun releasing";
  for (const auto& m : monsters) {
    EXPECT_EQ(m["name"], "1_goblin");
    // Twice the health puts a goblin of day 1 at 40, so 80 shows that the new day's strength
    // reached the monsters.
    EXPECT_FLOAT_EQ(m["Mhp"].get<float>(), 80.0f) << "a goblin of day 2 has twice the health";
  }
}

}  // namespace
